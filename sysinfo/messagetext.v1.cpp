#include "sysinfo/messagetext.h"

#include <map>

#include "platform/codepage.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"

namespace {

// The edition's literal texts by the message code they stand for, UTF-8 here; "%1" stands for
// the parameter.
const std::map<std::string_view, std::string_view>& LiteralTexts() {
  static const std::map<std::string_view, std::string_view> texts = {
      {"BAS0001", "当前没有联机登录的用户。"},            // the call needs a user logged in online
      {"BAS0007", "非证书卡用户不能进行该操作"},          // only for certificate-card users
      {"BAS0008", "用户取消操作"},                        // the user cancelled a dialog
      {"BAS0009", "无法为结果分配内存。"},                // no result buffer
      {"BAS0010", "用户名不能为空！"},                    // the login dialog: the login name is empty
      {"BAS0011", "用户密码不能为空！"},                  // and the login password
      {"BAS0013", "另一个登录正在进行，请等待其结束。"},  // a login runs
      {"BAS0014", "没有此类系统信息。"},                  // GetSysInfo of another type
      {"BAS0015", "无法连接到服务器。"},                  // the probe failed
      {"BAS0016", "没有此类设置窗口。"},                  // no settings dialog of the type
      // The certificate viewer: the card check, the general text, the rows' captions (which also
      // key their detail lines), the renewal and the download.
      {"BAS0017", "请检查证书卡是否正确插入或该卡与登录时的卡是否一致！"},
      {"BAS0018", "读证书版本错误"},
      {"BAS0019", " 证书信息"},
      {"BAS0020", " 颁发给："},
      {"BAS0021", " 颁发者："},
      {"BAS0022", " 有效期起始日期："},
      {"BAS0023", " 有效期终止日期："},
      {"BAS0024", " 您有一个与该证书对应的私钥。"},
      {"BAS0025", "版本"},
      {"BAS0026", "序列号"},
      {"BAS0027", "颁发者"},
      {"BAS0028", "企业代码"},
      {"BAS0029", "有效期起始日期"},
      {"BAS0030", "有效期终止日期"},
      {"BAS0031", "主题"},
      {"BAS0032", "公钥"},
      {"BAS0033", "您确定要更新您的证书卡中的数字证书？"},
      {"BAS0034", "正在构造安全通道..."},
      {"BAS0038", "正在检查是否需要更新证书..."},
      {"BAS0039", "您的数字证书在%1后过期,"},
      {"BAS0040", "暂时不需要更新。"},
      {"BAS0041", "已申请更新请求正在处理中，暂时不需要更新。"},
      {"BAS0042", "是否发送更新数字证书请求？"},
      {"BAS0043", "正在装载数字证书..."},
      {"BAS0044", "正在发送数字证书更新请求..."},
      {"BAS0045", "证书更新完毕！"},
      {"BAS0046", "正在下载数字证书..."},
      {"BAS0047", "已经更新证书，请重新登录。"},
      {"BAS0089", "证书卡没有生成更新请求数据。"},  // the card gave no renewal request
      // A login step whose outside library failed without a text: the step's own text.
      {"BAS0090", "无法打开与银行服务器的会话。"},    // the session with the bank
      {"BAS0091", "向银行登录失败。"},                // the login transaction
      {"BAS0092", "证书卡登录在银行端失败。"},        // the card login
      {"BAS0093", "无法从银行下载新证书。"},          // the certificate download
      {"BAS0094", "无法将新证书安装到证书卡中。"},    // the certificate's installation
      {"BAS0095", "无法从银行下载系统属性文件。"},    // the property download
      {"BAS0096", "无法从银行取得证书状态。"},        // the certificate's state at the bank
      {"BAS0097", "无法在银行更新证书。"},            // the renewal
      {"BAS0098", "向银行注销失败，会话已关闭。"},    // the logout transaction
      {"BAS0099", "无法校验证书卡密码。"},            // the card's PIN check
      // The contact tip: the user and login name the card was bound to.
      {"BAS0054",
       "您是第一次使用数字证书卡，请通知系统管理员 \"%1\" 对您使用该卡进行批准。"
       "批准通过后，您才可以使用该数字证书卡登录岚桥网银系统。"},
      // The card-PIN change.
      {"BAS0055", "旧密码必须输入！"},
      {"BAS0056", "新密码必须输入！"},
      {"BAS0057", "确认新密码必须输入！"},
      {"BAS0058", "新密码和确认的新密码不相符！"},
      {"BAS0059", "修改数字证书卡密码成功！"},
      {"BAS0060", "修改数字证书卡密码失败！"},
      // The login-name change.
      {"BAS0061", "请输入新用户名！"},
      {"BAS0062", "请确认新用户名！"},
      {"BAS0063", "输入的新用户名与确认的新用户名不相符！"},
      {"BAS0064", "新用户名与当前用户名相同，无须修改！"},
      {"BAS0065", "正在修改用户名..."},
      {"BAS0066", "修改用户名成功！"},
      {"BAS0067", "新的用户名不能是“N + 数字”的格式！"},
      {"BAS0068", "新的用户名不能包含以下字符：~`!@#$%^&*()|\\{}[]:;\"'<>,/?"},
      // The user cancelled a settings dialog.
      {"BAS0069", "用户取消操作"},
      // The online login dialog: no card PIN, logging in, the view switch.
      {"BAS0070", "证书卡密码不能为空！"},
      {"BAS0071", "正在登录岚桥网银系统..."},
      {"BAS0072", "切换到：证书卡登录"},
      {"BAS0073", "切换到：非证书卡登录"},
      // The online password change.
      {"BAS0074", "请输入原密码！"},
      {"BAS0075", "请输入新密码！"},
      {"BAS0076", "请确认新密码！"},
      {"BAS0077", "输入的新密码与确认的新密码不符！"},
      {"BAS0078", "正在修改用户联机登录密码..."},
      {"BAS0079", "修改用户联机登录密码完毕！"},
      // The communication settings.
      {"QVSM017", "代理服务器地址不能空！"},
      {"QVSM018", "代理服务器端口不能空！"},
      {"QVSM019", "写注册表时出错！"},
      {"QVSM020", "为了使新的通讯设置有效，请重登录岚桥网银系统！"},
      {"QVSM021", "代理服务器地址格式错误！"},
      {"QVSM022", "代理服务器端口非法！"},
      // The login: the outside libraries' missing entry points and the card's key identifier
      // (the wrappers' own texts), the route's server time and the card's certificate, the
      // card's PIN and number, a new certificate installed, the binding, the reference files.
      {"QVFR036", "取QVCom库函数地址失败！"},
      {"QVFR037", "取加密函数地址失败！"},
      {"QVFR038", "从数字证书卡内取KYID时出错！"},
      {"QVSM023", "无法读取卡号，请检查证书卡是否已插入。"},
      {"QVSM064", "无法取得服务器时间。"},
      {"QVSM065", "无法从证书卡读取证书。"},
      {"QVSM066", "证书卡密码错误。"},
      {"QVSM067", "证书卡密码错误。请检查后重试，多次输错将锁定证书卡。"},
      {"QVSM068", "证书卡中已安装新证书（%1），请重新登录。"},
      {"QVSM069", "关联数字证书卡失败！"},
      {"QVSM070", "从本地读系统属性文件时出错！"},
      // The renewal question at login, and the words of the end date it names.
      {"QVSM011", "您的证书将于%1到期，现在更新吗？"},
      {"QVSM153", "年"},
      {"QVSM154", "月"},
      {"QVSM155", "日"},
      {"QVFR003", "请确认"},                          // the caption of a question
      {"QVMF006", "密码只允许%1位以上的数字。"},      // digits only, at least %1
      {"QVMF007", "请不要使用简单密码！"},            // equal, ascending or descending digits
      {"QVMF100", "日期必须是八位数字（年月日）！"},  // not eight digits yyyymmdd
      {"QVMF101", "%1不是有效的日期！"},              // no such date
  };
  return texts;
}

constexpr std::string_view kParameter = "%1";

}  // namespace

std::string MessageOf(std::string_view code, std::string_view parameter) {
  const auto found = LiteralTexts().find(code);
  if (found == LiteralTexts().end()) {
    std::string message(code);
    if (!parameter.empty()) message.append("  ;").append(parameter);
    return message;
  }
  // '%' and '1' lie below every GBK trail byte, so the search cannot land inside a character.
  std::string text = platform::GbkText(found->second);
  for (size_t at = text.find(kParameter); at != std::string::npos;
       at = text.find(kParameter, at + parameter.size())) {
    text.replace(at, kParameter.size(), parameter);
  }
  return text;
}

std::string GetMappedText(const std::string& text) {
  return CurrentThreadObjects().translate.Required().Translate(text, true);
}
