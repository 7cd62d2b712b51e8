// qvcrypt-makecard: writes a soft-card folder with a new certification authority and a
// certificate for the card, and optionally the authority's chain file, the card's certificate in
// the text form the card reads it in (what the bank issued for the card: card calls carry it and
// a download hands it out) and a reissued certificate for the card's key (what a bank would hand
// out at a renewal).
//
//   qvcrypt-makecard --folder DIR --number N --pin PIN [--cn NAME] [--org NAME]
//       [--enterprise CODE] [--days N] [--new-ca] [--no-renewal] [--chain FILE]
//       [--issued FILE] [--reissued FILE]
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "outside/qvcrypt/softcardmaker.h"
#include "platform/paths.h"

namespace {

int Usage() {
  std::fputs(
      "usage: qvcrypt-makecard --folder DIR --number N --pin PIN [--cn NAME] [--org NAME]\n"
      "       [--enterprise CODE] [--days N] [--new-ca] [--no-renewal] [--chain FILE] [--issued FILE]\n"
      "       [--reissued FILE]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qvcrypt::softcard;
  std::string folder, chain, issued, reissued;
  CardOptions card;
  CertOptions user;
  user.subject = {.cn = "Soft card holder", .ou = "", .o = "Quorvane demo", .l = "", .st = "", .c = "CN"};
  user.serial = 2;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    const char* value = k + 1 < argc ? argv[k + 1] : nullptr;
    auto take = [&](std::string& into) {
      if (value == nullptr) return false;
      into = value;
      ++k;
      return true;
    };
    bool ok = true;
    if (arg == "--folder") {
      ok = take(folder);
    } else if (arg == "--number") {
      ok = take(card.number);
    } else if (arg == "--pin") {
      ok = take(card.pin);
    } else if (arg == "--cn") {
      ok = take(user.subject.cn);
    } else if (arg == "--org") {
      ok = take(user.subject.o);
    } else if (arg == "--enterprise") {
      ok = take(user.enterpriseCode);
    } else if (arg == "--days") {
      std::string days;
      ok = take(days) && !days.empty() && days.find_first_not_of("0123456789") == std::string::npos;
      if (ok) user.days = std::stoi(days);
    } else if (arg == "--new-ca") {
      card.newCa = true;
    } else if (arg == "--no-renewal") {
      card.withRenewal = false;
    } else if (arg == "--chain") {
      ok = take(chain);
    } else if (arg == "--issued") {
      ok = take(issued);
    } else if (arg == "--reissued") {
      ok = take(reissued);
    } else {
      ok = false;
    }
    if (!ok) return Usage();
  }
  if (folder.empty() || card.number.empty() || card.pin.empty()) return Usage();
  try {
    CertOptions authority;
    authority.subject = {
        .cn = "Quorvane Demo CA", .ou = "", .o = user.subject.o, .l = "", .st = "", .c = "CN"};
    authority.days = user.days + 365;
    const Credential ca = MakeCa(authority);
    const Credential holder = IssueCert(ca, user);
    WriteCard(folder, card, holder);
    if (!chain.empty() && !platform::ReplaceNativeFile(chain, ca.certPem)) {
      throw std::runtime_error("cannot write " + chain);
    }
    if (!issued.empty() && !platform::ReplaceNativeFile(issued, CertText(holder.certPem))) {
      throw std::runtime_error("cannot write " + issued);
    }
    if (!reissued.empty()) {
      CertOptions again = user;
      again.serial = user.serial + 1;
      if (!platform::ReplaceNativeFile(reissued, CertText(ReissueCert(ca, holder, again).certPem))) {
        throw std::runtime_error("cannot write " + reissued);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvcrypt-makecard: %s\n", e.what());
    return 1;
  }
  return 0;
}
