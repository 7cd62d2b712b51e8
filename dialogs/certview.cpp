/*
 * Builds the certificate viewer's controls in code, fills both tabs from the session's certificate
 * once the dialog is shown, and opens the dialog for ShowCertView. ReadDescription creates and
 * wires the controls, and Constructed hides the actions when showActions_ is false. AfterShow
 * checks the card, calls ShowCertificate and enables the actions for an offline session.
 * ShowCertificate fills FDetailLines through ReadCertificate's callback, keyed by each row's shown
 * caption, and DetailLviewSelectItem looks up the selected item's caption there to fill the detail
 * memo.
 */
#include "dialogs/certview.h"

#include <memory>

#include "bridges/qvcrypt.h"
#include "dialogs/certfields.h"
#include "dialogs/launchers.h"
#include "edition/exception.h"
#include "session/dialoglaunchers.h"
#include "session/loginsequence.h"
#include "session/sessionobjects.h"
#include "sysinfo/listviewrow.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"
#include "vcl/comctrls.h"

namespace {

// The text of a message code as the dialog shows it, without the code (QVBaseV1: its literal).
std::string ShownText(const char* code) { return loginsteps::StepText(code); }

// The viewer's showing of its actions: QVBaseV1 opens it without them.
constexpr bool kShowActions = QV_EDITION_V1 == 0;
// The caption codes of the list's rows, in certfields::Row order.
constexpr std::array<const char*, certfields::kRowCount> kRowCaptions = {
    "BAS0025", "BAS0026", "BAS0027", "BAS0028", "BAS0029", "BAS0030", "BAS0031", "BAS0032"};

// A tab sheet owned by owner and placed on pages; the caption goes through GbkText like every
// caption in this file.
vcl::TTabSheet* Sheet(vcl::TComponent* owner, vcl::TPageControl* pages, const char* name,
                      const char* caption) {
  auto* sheet = new vcl::TTabSheet(owner);
  sheet->SetName(name);
  sheet->SetPageControl(pages);
  sheet->SetCaption(platform::GbkText(caption));
  return sheet;
}

// A read-only memo at left 4 and width 390; only its top, height and help context differ between
// the two tabs.
layout::TMemo* Memo(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int top, int height,
                    int helpContext) {
  auto* memo = layout::Place<layout::TMemo>(owner, parent, name, 4, top, 390, height);
  memo->SetReadOnly(true);
  memo->SetHelpContext(helpContext);
  return memo;
}

layout::TSpeedButton* ActionButton(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name,
                                   const char* caption, const char* hint, int left, int width) {
  auto* button = layout::Place<layout::TSpeedButton>(owner, parent, name, left, 340, width, 25);
  button->SetCaption(platform::GbkText(caption));
  button->SetHint(platform::GbkText(hint));
  button->SetShowHint(true);
  // Starts disabled; AfterShow enables the actions only for an offline session.
  button->SetEnabled(false);
  return button;
}

}  // namespace

TCertViewFrm::TCertViewFrm(vcl::TComponent* Owner, bool showActions)
    : TTemplateFrm(Owner), showActions_(showActions) {}

TCertViewFrm::~TCertViewFrm() { FDetailLines.clear(); }

void TCertViewFrm::ReadDescription() {
  TTemplateFrm::ReadDescription();
  SetName("CertViewFrm");
  SetCaption(platform::GbkText("证书查看"));
  SetClientWidth(423);
  SetClientHeight(394);
  SetHelpContext(11020200);
  SetOldCreateOrder(true);

  CertPctrl = layout::Place<layout::TPageControl>(this, this, "CertPctrl", 8, 8, 406, 323);
  NormalSht = Sheet(this, CertPctrl, "NormalSht", "常规");
  // The memo fills almost all of the general tab.
  NormalMo = Memo(this, NormalSht, "NormalMo", 4, 286, 11020201);
  DetailSht = Sheet(this, CertPctrl, "DetailSht", "详细信息");
  DetailLview = layout::Place<layout::TListView>(this, DetailSht, "DetailLview", 4, 4, 390, 190);
  // The report view of its two columns (QVBaseV1's plain list would start as icons).
  DetailLview->SetViewStyle(vcl::vsReport);
  DetailLview->SetRowSelect(true);
  DetailLview->SetHelpContext(11020202);
#if !QV_EDITION_V1
  NormalMo->SetLanguage(ltAnsi);
  NormalMo->SetCheckWhenExit(false);
  DetailLview->SetLanguage(ltAnsi);
#endif
  vcl::TListColumn* field = DetailLview->Columns()->Add();
  field->SetCaption(platform::GbkText("字符域"));
  field->SetWidth(100);
  vcl::TListColumn* value = DetailLview->Columns()->Add();
  // The 21 leading blanks shift the value caption to the right within its 260-wide column.
  value->SetCaption(std::string(21, ' ') + platform::GbkText("值"));
  value->SetWidth(260);
  // Selection changes drive the detail memo below the list.
  DetailLview->OnSelectItem = [this](vcl::TObject* sender, vcl::TListItem* item, bool selected) {
    DetailLviewSelectItem(sender, item, selected);
  };
  DetailMo = Memo(this, DetailSht, "DetailMo", 198, 92, 11020203);
  // The dialog opens on the detail tab, not the general one.
  CertPctrl->SetActivePage(DetailSht);

  RenewBtn = ActionButton(this, this, "RenewBtn", "更新[&U]", "更新数字证书", 8, 72);
  DownloadBtn = ActionButton(this, this, "DownloadBtn", "下载[&D]", "下载数字证书", 84, 72);
#if !QV_EDITION_V1
  StatusBtn = ActionButton(this, this, "StatusBtn", "状态查看[&S]", "查看证书卡当前状态", 160, 96);
  StatusBtn->OnClick = [this](vcl::TObject* sender) { StatusBtnClick(sender); };
#endif
  OkBtn = layout::Button(this, this, "OkBtn", "退出[&X]", 268, 340, 70, 25, 1);
  OkBtn->SetCancel(true);
  OkBtn->SetModalResult(vcl::mrOk);
  HelpBtn = layout::Button(this, this, "HelpBtn", "帮助[&H]", 344, 340, 70, 25, 2);
  HelpBtn->OnClick = [this](vcl::TObject* sender) { HelpBtnClick(sender); };
  RenewBtn->OnClick = [this](vcl::TObject* sender) { RenewBtnClick(sender); };
  DownloadBtn->OnClick = [this](vcl::TObject* sender) { DownloadBtnClick(sender); };
}

void TCertViewFrm::Constructed() {
  TTemplateFrm::Constructed();
  // With actions shown, the layout from ReadDescription stands unchanged.
  if (showActions_) return;
  // OK takes HelpBtn's left (344), so it stays at the right edge once the other buttons are
  // hidden.
  OkBtn->SetLeft(HelpBtn->Left());
  for (vcl::TControl* button : std::initializer_list<vcl::TControl*>{HelpBtn, RenewBtn, DownloadBtn}) {
    button->SetVisible(false);
  }
#if !QV_EDITION_V1
  StatusBtn->SetVisible(false);
#endif
}

void TCertViewFrm::AfterShow() {
  try {
    TUserInfo& user = SessionSysInfo().UserInfo;
    // Checked before anything is read, so a different card shows the error and closes the dialog
    // without reading the certificate.
    if (SessionCrypt().GetICNO() != user.GetIcNo()) throw TException(certfields::RefusalText("BAS0017"));
    ShowCertificate();
    // ShowCertificate comes first, so a failed read skips enabling the actions as well.
    if (user.GetStatus() == userstatus::kOffline) {
      RenewBtn->SetEnabled(true);
      DownloadBtn->SetEnabled(true);
#if !QV_EDITION_V1
      StatusBtn->SetEnabled(true);
#endif
    }
  } catch (const TException& e) {
    // Every TException from the check or the read ends here; Close then ends the modal loop.
    ShowErrorBox(e.message, "");
    Close();
  }
}

void TCertViewFrm::ShowCertificate() {
  TQVCrypt& crypt = SessionCrypt();
  const certfields::CertTexts texts = certfields::ReadCertificate(
      [&crypt](const std::string& field, const std::string& item) { return crypt.GetCertField(field, item); },
      {ShownText("QVSM153"), ShownText("QVSM154")},
      [this](certfields::Row row, const std::vector<std::string>& lines) {
        // FDetailLines is keyed by the same ShownText caption the list's first column shows.
        // Entries are overwritten by key and never cleared here.
        FDetailLines[ShownText(kRowCaptions[row])] = lines;
      });
  // Set only after ReadCertificate returns, so a failed read keeps the previous end date.
  FEndDate = texts.endDate;

  vcl::TStrings* general = NormalMo->Lines();
  general->Clear();
  general->Add(ShownText("BAS0019") + "\r\n");
  general->Add(" ----------------------------------");
  general->Add(ShownText("BAS0020") + texts.subjectCn + "\r\n");
  general->Add(ShownText("BAS0021") + texts.issuerCn + "\r\n");
  general->Add(ShownText("BAS0022") + texts.values[certfields::kBegin] + "\r\n");
  general->Add(ShownText("BAS0023") + texts.values[certfields::kEnd] + "\r\n");
  general->Add(ShownText("BAS0024"));

  vcl::TListItems* items = DetailLview->Items();
  items->BeginUpdate();
  items->Clear();
  // Rows are added in Row enum order (version, serial, issuer, enterprise, begin, end, subject,
  // public key), which differs from the order the fields were read.
  for (int row = 0; row < certfields::kRowCount; ++row) {
    AddListViewRow({ShownText(kRowCaptions[row]), texts.values[row]}, DetailLview, false);
  }
  items->EndUpdate();
}

void TCertViewFrm::DetailLviewSelectItem(vcl::TObject* /*Sender*/, vcl::TListItem* Item, bool Selected) {
  vcl::TStrings* detail = DetailMo->Lines();
  // Deselection, or a missing item, empties the memo.
  if (!Selected || Item == nullptr) {
    detail->Clear();
    return;
  }
  const auto found = FDetailLines.find(Item->Caption());
  // A caption with no stored lines yields an empty list, so the memo ends up empty.
  const std::vector<std::string> lines =
      found != FDetailLines.end() ? found->second : std::vector<std::string>{};
  detail->Clear();
  for (const std::string& line : lines) detail->Add(line);
}

void TCertViewFrm::HelpBtnClick(vcl::TObject* /*Sender*/) {}

int ShowCertView(std::string& err) {
  // Only a card session opens the viewer; otherwise the launcher's code is returned and nothing is
  // created.
  if (!launchers::CardSession(err)) return dialoglaunchers::kCardUsersOnly;
  // The application object owns the form, and the unique_ptr deletes it when ShowCertView returns.
  const std::unique_ptr<TCertViewFrm> form(vcl::Create<TCertViewFrm>(vcl::Application, kShowActions));
  return launchers::ShowModal(*form, err);
}
