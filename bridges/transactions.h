// The bank's transactions that the library sends through QVCom, each named once: the kind and
// the code QVCom's transaction call takes (TQVCom::Comm), the section the request's record is
// written in, and the context that heads its sender's log lines and refusals. This is the
// library's side of the contract; the bank reads the code and the request's section (the
// stand-in keeps its own spelling, outside/qvcom/bank.cpp). The replies' sections are read where
// each reply is read. Both editions.
#pragma once

namespace transactions {

struct Transaction {
  // The kind QVCom's transaction call takes; 0 for the one sent through another entry point.
  int kind;
  // The transaction's code.
  const char* code;
  // The section of the request's record; empty for a transaction sent without one.
  const char* request;
  // The context of the sender's log lines and of the check of its request; empty for none.
  const char* context;
};

// The login: through Comm for a password, through QVCom's certificate login for a card.
inline constexpr Transaction kLogin{2000, "NTUSRLGN", "NTUSRLGNX", "SendLogin()"};
// The card bound to a login name, through QVCom's card binding (no kind), within the login.
inline constexpr Transaction kBindCard{0, "NTSETRLT", "NTSETRLTX", "SendLogin()"};
// The logout: an empty request, its reply not read.
inline constexpr Transaction kLogout{2001, "NTUSREXT", "", ""};
// The login names bound to the card.
inline constexpr Transaction kCardNames{2005, "NTRTVNIC", "NTRTVNICX", "GetLoginNames()"};
// The changes of the login name and of the online password: one kind, two codes.
inline constexpr Transaction kLoginNameChange{2002, "NTMDFLGN", "NTMDFLGNX", "ModifyLoginName"};
inline constexpr Transaction kPasswordChange{2002, "NTMDFPWD", "NTMDFPWDX", "OnlinePwdModify"};

}  // namespace transactions
