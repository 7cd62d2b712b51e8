// What the dialogs and the login's steps show, read as the user reads it on code page 936
// (Simplified Chinese, GBK) and on 950 (Traditional Chinese, Big5), and, for the texts the
// library words itself, on 437 (English): the boxes, the status line at the moment a box shows, a
// label, the certificate viewer's dates and the list view's own message. Texts the library has
// already looked up or mapped and then joins, and the bank's texts (GBK whatever the language),
// each reach the user mapped into the display code page exactly once.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvlistview.h"
#include "components/qvshieldpad.h"
#include "components/qvspeedbutton.h"
#include "dialogs/certfields.h"
#include "dialogs/certview.h"
#include "dialogs/launchers.h"
#include "dialogs/launchertable.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/offlinelogin.h"
#include "dialogs/onlinelogin.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/codepagescope.h"
#include "tests/support/hexbytes.h"
#include "tests/support/installation.h"
#include "tests/support/login_fixture.h"
#include "tests/support/loop_clock.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_user.h"
#include "vcl/application.h"
#include "vcl/input.h"
#include "vcl/sysutils.h"

namespace {

namespace crypt_ordinal = qvcrypt_test::ordinal;
using login_test::Bank;
using login_test::k180Days;
using login_test::k200Days;
using login_test::k93Days;
using login_test::kEightDigitPin;

// Server days before the certificate's end (2027-03-15).
constexpr char k14Days[] = "20270301093000";

constexpr char kDigitPassword[] = "31415926";  // the online login's secure field takes digits
constexpr char kDigitPasswordUser[] =
    "LGNNAM=demo ;LGNPWD=31415926 ;USRNAM=Demo User ;USRNBR=U0001 ;USRTYP=A ;\n";

// A sample reference file cut short (by its last byte, or to nothing: absent) while the object
// lives, then the sample's bytes again.
enum class Cut { kLastByte, kWhole };
class DamagedFile {
 public:
  DamagedFile(std::filesystem::path path, Cut cut) : path_(std::move(path)) {
    if (cut == Cut::kWhole) {
      std::filesystem::remove(path_);
    } else {
      std::filesystem::resize_file(path_, std::filesystem::file_size(path_) - 1);
    }
  }
  ~DamagedFile() {
    const std::filesystem::path sample =
        std::filesystem::path(testsupport::built::kReferenceFiles) / path_.filename();
    std::filesystem::copy_file(sample, path_, std::filesystem::copy_options::overwrite_existing);
  }
  DamagedFile(const DamagedFile&) = delete;
  DamagedFile& operator=(const DamagedFile&) = delete;

 private:
  std::filesystem::path path_;
};

// The text without the reference file's path, which follows the message of a file that does
// not read.
std::string WithoutPropPath(std::string text, const std::string& file) {
  const std::string path = g_SysInfo->LocalFile.GetPropDir() + file;
  if (const size_t at = text.find(path); at != std::string::npos) text.erase(at, path.size());
  return text;
}

// A message box as it showed, with the status line of the dialog behind it at that moment.
struct BoxShown {
  std::string text;
  std::string caption;
  std::string status;
};

class DisplayTextTest : public login_test::LoginTest {
 protected:
  DisplayTextTest() : boxes_([this](const platform::UiRequest& request) { return Respond(request); }) {
    InsertCard();
    Start();
    launchertable::Fill();
  }

  // The viewer of an offline session of the card user, the certificate shown; the bank knows
  // the card in the state given, its clock at time; the card of the old or the new authority.
  void OpenViewer(const std::string& state, const std::string& time, bool newCa = false,
                  const std::string& more = "") {
    UseBank("ICCNBR=" + std::string(login_test::kCardNumber) + " ;STATE=" + state + " ;" + more + "\n", time);
    InsertCard(newCa);
    EnterOfflineCardSession();
    Watch(vcl::Create<TCertViewFrm>(vcl::Application, true));
    viewer()->ShowCertificate();
  }
  TCertViewFrm* viewer() const { return dynamic_cast<TCertViewFrm*>(form_.get()); }

  // The renewal, its first question answered OK and the check's question (if any) as given; the
  // last box it showed.
  BoxShown Renew(int checkAnswer = platform::IDCANCEL) {
    AnswerBoxes({platform::IDOK, checkAnswer});
    viewer()->RenewBtnClick(nullptr);
    return LastBox();
  }

  // The password user demo logged in, the login-name dialog given the new name twice and OK
  // clicked, the bank failing as the fault record says (none: answering).
  void RenameTo(const std::string& name, const std::string& bankFault = "") {
    UseBank();
    LogIn("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo1234");
    auto* form = vcl::Create<TModifyLoginNameFrm>(vcl::Application, std::string("demo"));
    Watch(form);
    form->NewNameEd->SetText(name);
    form->ConfNewNameEd->SetText(name);
    if (!bankFault.empty()) Bank::FailNext(bankFault);
    form->OkBtnClick(nullptr);
  }

  // The dialog whose status line the boxes note.
  void Watch(TTemplateFrm* form) { form_.reset(form); }
  void AnswerBoxes(std::deque<int> buttons) { buttons_ = std::move(buttons); }
  BoxShown LastBox() const { return shown_.empty() ? BoxShown{} : shown_.back(); }

  platform::UiAnswer Respond(const platform::UiRequest& request) {
    const auto* box = std::get_if<platform::MessageBoxCall>(&request);
    if (box == nullptr) return platform::HeadlessAnswer(request);
    shown_.push_back({box->text, box->caption, form_ ? form_->StatusBar->SimpleText() : ""});
    if (buttons_.empty()) return platform::HeadlessAnswer(request);
    const int button = buttons_.front();
    buttons_.pop_front();
    return {button, {}, 0};
  }

  std::unique_ptr<TTemplateFrm> form_;
  std::deque<int> buttons_;
  std::vector<BoxShown> shown_;
  testsupport::ScriptedUi boxes_;
  // The dialogs' timers run on the loop clock: a wait for the after-show step takes no time.
  testsupport::LoopClock clock_;
};

TEST_F(DisplayTextTest, EachMessageReadsAsItsCharactersOn936And950AndEnglishOn437) {
  struct Row {
    const char* name;
    std::function<std::string()> shown;  // runs the step and gives what the user reads
    const char* simplified;              // on 936
    const char* traditional;             // on 950
    const char* english = nullptr;       // on 437, where the row is read there
  };
  // The renewal over the viewer of OpenViewer, and that part of the last box.
  const auto renewal = [this](const char* state, const char* time, bool newCa,
                              std::string BoxShown::*part = &BoxShown::text) {
    return [=, this] {
      OpenViewer(state, time, newCa);
      return Renew().*part;
    };
  };
  // The offline login with the card in the reader, the PIN typed and the login clicked: the
  // text of the last box.
  const auto offlineLogin = [this](const char* pin) {
    Watch(nullptr);
    g_SysInfo->UserInfo.SetStatus(0);
    install_.WithCard(login_test::kCardNumber, kEightDigitPin);
    qvcrypt_test::Crypt().setCardFolder(CardFolder().c_str());
    const std::unique_ptr<TOfflineLoginFrm> form(vcl::Create<TOfflineLoginFrm>(vcl::Application));
    form->IccPwdEd->SetText(pin);
    form->LoginBtnClick(nullptr);
    return LastBox().text;
  };
  const std::vector<Row> rows = {
      // The certificate viewer's renewal check joins the end-date message and its sequel.
      {"renewal check, old authority, 200 days", renewal("FRMINIFIN", k200Days, false),
       "您的数字证书将于2027-03-15到期，目前无需更新。", "您的數字證書將於2027-03-15到期，目前無需更新。"},
      {"renewal check, old authority, a request in process",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         qvcrypt_test::Crypt().failNext(crypt_ordinal::CheckCertDays, "");
         return Renew().text;
       },
       "您的数字证书将于2027-03-15到期，已有更新请求正在处理，目前无需更新。",
       "您的數字證書將於2027-03-15到期，已有更新請求正在處理，目前無需更新。"},
      {"renewal check, old authority, due: the question", renewal("FRMINIFIN", k93Days, false),
       "您的数字证书将于2027-03-15到期，是否发送证书更新请求？",
       "您的數字證書將於2027-03-15到期，是否發送證書更新請求？"},
      {"renewal check, the question's caption", renewal("FRMINIFIN", k93Days, false, &BoxShown::caption),
       "请确认", "請確認"},
      {"renewal check, the status line while it runs",
       renewal("FRMINIFIN", k200Days, false, &BoxShown::status), "正在检查证书是否需要更新...",
       "正在檢查證書是否需要更新..."},
      {"renewal check, new authority, 200 days", renewal("FRMUPTDNL", k200Days, true), "目前无需更新。",
       "目前無需更新。"},
      {"renewal check, new authority, 180 days: the question", renewal("FRMINIDNL", k180Days, true),
       "是否发送证书更新请求？", "是否發送證書更新請求？"},
      {"renewal check, new authority, awaiting download", renewal("FRMINIFIN", k93Days, true),
       "更新后的证书正在等待下载。", "更新後的證書正在等待下載。"},
      {"renewal, another card in the reader",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         g_SysInfo->UserInfo.SetIcNo("6229000000000009");
         viewer()->RenewBtnClick(nullptr);
         return LastBox().text;
       },
       "读卡器中的证书卡不是登录时使用的卡，请检查证书卡。 (BAS0017)",
       "讀卡器中的證書卡不是登入時使用的卡，請檢查證書卡。 (BAS0017)"},
      {"renewal refused by the bank",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         Bank::FailNext("ORD=17 ;FAULT=ERROR ;TEXT=NCB3001 证书卡不存在 ;");
         return Renew(platform::IDOK).text;
       },
       "NCB3001 证书卡不存在", "NCB3001 證書卡不存在"},
      {"state query",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         viewer()->StatusBtnClick(nullptr);
         return LastBox().text + "|" + LastBox().caption;
       },
       "证书等待下载|当前状态", "證書等待下載|當前狀態", "Certificate waiting for download|Current state"},
      {"state query, a renewal in process",
       [&] {
         OpenViewer("FRMINIUPT", k93Days);
         viewer()->StatusBtnClick(nullptr);
         return LastBox().text + "|" + LastBox().caption;
       },
       "证书更新中|当前状态", "證書更新中|當前狀態", "Certificate being renewed|Current state"},
      {"download, the status line behind its notice",
       [&] {
         PutBankFile("issued.pem",
                     qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(),
                                                    qvcrypt_test::HolderOptions())
                         .certPem);
         OpenViewer("FRMINIFIN", k93Days, false, "CERT=issued.pem ;");
         viewer()->DownloadBtnClick(nullptr);
         return LastBox().text + "|" + LastBox().status;
       },
       "证书已更新，请重新登录。|正在下载数字证书...", "證書已更新，請重新登入。|正在下載數字證書..."},
      // The viewer's dates: the words after the year and the month are the language's.
      {"the viewer's end date",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         return viewer()->DetailLview->Items()->Item(certfields::kEnd)->SubItems()->Strings(0);
       },
       "2027年03月15 23:59:58", "2027年03月15 23:59:58", "2027-03-15 23:59:58"},
      {"the viewer's general text, the end date's line",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         const std::string general = viewer()->NormalMo->Lines()->Text();
         const size_t line = general.find(GetMessageText("BAS0023", true));
         return line == std::string::npos ? general : general.substr(line, general.find("\r\n", line) - line);
       },
       " 有效期至：2027年03月15 23:59:58", " 有效期至：2027年03月15 23:59:58",
       " Valid until: 2027-03-15 23:59:58"},
      // The list view's own message, in the language its form gave it.
      {"the viewer's list, a row outside it",
       [&] {
         OpenViewer("FRMINIFIN", k93Days);
         try {
           viewer()->DetailLview->GetListItemAt(99, 0);
         } catch (const vcl::Exception& e) {
           return std::string(e.Message());
         }
         return std::string("no exception");
       },
       "GetListItemAt的行参数x越界", "GetListItemAt的行參數x越界"},
      // The login's steps: the renewal question joins the end date's parts and their words.
      {"login, the renewal question",
       [&] {
         Watch(nullptr);
         UseBank(login_test::kCards, k14Days);
         InsertCard();
         LogIn("LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCPWD=123456");
         return LastBox().text;
       },
       "您的证书将于2027年03月15日到期，现在更新吗？", "您的證書將於2027年03月15日到期，現在更新嗎？",
       "Your certificate expires on 2027-03-15. Renew it now?"},
      // The contact tip names the user as the bank gives the name.
      {"login, the contact tip",
       [&] {
         Watch(nullptr);
         UseBank(login_test::kCards, login_test::kBankTime,
                 "LGNNAM=cardwait ;LGNPWD=demo1234 ;AUTSTS=A ;USRNAM=王小明 ;USRNBR=U0004 ;USRTYP=A ;\n");
         InsertCard();
         std::string note;
         testsupport::ScriptedUser user([&note](vcl::TCustomForm& tip) {
           note = dynamic_cast<vcl::TControl&>(*tip.FindComponent("NoteLb")).Caption();
           vcl::user::Click(dynamic_cast<vcl::TControl*>(tip.FindComponent("OkBtn")));
         });
         LogIn("LGNTYP=0 ;LGNNAM=cardwait ;LGNPWD=demo1234 ;ICCPWD=123456");
         return note;
       },
       "这是您第一次使用此证书卡。请通知系统管理员批准“王小明(cardwait)”使用该卡；批准后即可用该卡登录。 "
       "(BAS0054)",
       "這是您第一次使用此證書卡。請通知系統管理員批准「王小明(cardwait)」使用該卡；批准後即可用該卡登入。 "
       "(BAS0054)"},
      // The login-name change: its notice over its status line, and the bank's refusal.
      {"login-name change",
       [&] {
         RenameTo("demo2");
         return LastBox().text + "|" + LastBox().status;
       },
       "登录名修改成功！|正在修改登录名...", "登入名修改成功！|正在修改登入名..."},
      {"login-name change refused by the bank",
       [&] {
         RenameTo("demo2", "ORD=22 ;KEY=NTMDFLGN ;FAULT=ERROR ;TEXT=NCB1002 用户不存在 ;");
         return LastBox().text;
       },
       "NCB1002 用户不存在", "NCB1002 用戶不存在"},
      // The offline login joins its message and the card's text.
      {"offline login, a certificate that does not load",
       [&] {
         qvcrypt_test::Crypt().failNext(crypt_ordinal::LoadCert, "The card holds no certificate.");
         return offlineLogin(kEightDigitPin);
       },
       "无法装载证书：The card holds no certificate. (QVSM049)",
       "無法裝載證書：The card holds no certificate. (QVSM049)"},
      // The card's own text of a wrong PIN, in the box of the offline login and in the host's
      // error text of a silent login.
      {"offline login, a wrong PIN", [&] { return offlineLogin("abcdefgh"); },
       "NC0201 证书卡密码错误，还可以再试2次。", "NC0201 證書卡密碼錯誤，還可以再試2次。",
       "NC0201 Wrong PIN, 2 tries left."},
      {"silent login, a wrong PIN",
       [&] {
         Watch(nullptr);
         UseBank(login_test::kCards);
         InsertCard();
         return LogIn("LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCPWD=654321").err;
       },
       "NC0201 证书卡密码错误，还可以再试2次。", "NC0201 證書卡密碼錯誤，還可以再試2次。",
       "NC0201 Wrong PIN, 2 tries left."},
      // A reference file that does not read: its message, in the language shown already, in
      // the online login's box and inside the offline login's.
      {"online login, a reference file that does not read",
       [&] {
         Watch(nullptr);
         RemoveCard();
         UseBank(login_test::kCards, login_test::kBankTime, kDigitPasswordUser);
         const std::string bankFile = install_.BankFolder() + "/prop/newcity.ini";
         const DamagedFile damaged(bankFile, Cut::kLastByte);
         testsupport::ScriptedUser user([](vcl::TCustomForm& form) {
           auto& login = dynamic_cast<TOnlineLoginFrm&>(form);
           vcl::user::Wait(50);
           login.LgnNamCbx->SetText("demo");
           vcl::user::Type(login.LgnPwdEd, kDigitPassword);
           vcl::user::Click(login.LoginBtn);
           vcl::user::Click(login.ExitBtn);
         });
         LogIn("LGNTYP=1");
         return WithoutPropPath(LastBox().text, "newcity.ini");
       },
       "无法读取参考数据文件： (QVFR040)", "無法讀取參考資料檔案： (QVFR040)"},
      {"offline login, a reference file that does not read",
       [&] {
         const DamagedFile damaged(install_.Path("SysProp/flddef.ini"), Cut::kWhole);
         return WithoutPropPath(offlineLogin(kEightDigitPin), "flddef.ini");
       },
       "无法准备参考数据或用户文件夹：无法读取参考数据文件： (QVFR040) (QVSM076)",
       "無法準備參考資料或使用者資料夾：無法讀取參考資料檔案： (QVFR040) (QVSM076)"},
  };
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    const testsupport::CodePageScope page(codePage);
    for (const Row& row : rows) {
      if (codePage == platform::kCodePageUs && row.english == nullptr) continue;
      SCOPED_TRACE(std::string(row.name) + " on " + std::to_string(codePage));
      const char* text = codePage == platform::kCodePageGbk    ? row.simplified
                         : codePage == platform::kCodePageBig5 ? row.traditional
                                                               : row.english;
      const std::string expected = platform::CodePageText(codePage, text);
      const std::string shown = row.shown();
      std::string readable;
      platform::ConvertCodePage(shown, codePage, platform::kCodePageUtf8, readable);
      EXPECT_EQ(testsupport::Hex(shown), testsupport::Hex(expected)) << "shown: " << readable;
      Watch(nullptr);
    }
  }
}

}  // namespace
