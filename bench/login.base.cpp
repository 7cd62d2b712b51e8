// The login against the stand-ins of the sample installation (QV_SAMPLE): a silent login and
// logout through the C functions, and the session records of large login replies.
//
// Peers: the login's peer is the bare bank round trip of a login (session opened, NTUSRLGN,
// NTUSREXT, session closed through the communication wrapper): the least any client of the bank
// sends, so the ratio is what the library adds around the one transaction (route, card check,
// records, property download, reference data, keep-alive thread). A fair peer doing the same
// work would be another client making the same store, file and card calls; there is none, so
// for the login the figures to read are the absolute wall and CPU times (both cases measure the
// whole process's CPU: the keep-alive thread and the outside libraries run in it) and the calls
// per login and logout that both cases print (store, QVCom, QVCrypt), not the ratio.
// The replies' peer is reading the same reply text (TIniPlus::LoadStream) and storing its
// records directly (one StoreSetTable, or one StoreSetMapItem per record): the least any reader
// must do, so a ratio that stays flat from 1000 to 10000 records shows linear time; it is fair as
// a floor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/ratio_main.h"
#include "bridges/basedlls.h"
#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/storeclient.h"
#include "core/iniplus.h"
#include "outside/qvcom/testcontrol.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "session/loginrecords.h"
#include "session/qvbase_api.h"
#include "sysinfo/settingsstore.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysinfo.h"

namespace {

constexpr char kLogin[] = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";

void Check(int code, const char* err) {
  if (code != 0) {
    std::fprintf(stderr, "%s\n", err);
    std::abort();
  }
}

// InitModule on the sample installation, once.
void Init() {
  static const bool done = [] {
    platform::SetRegistryFile(QV_SAMPLE "/registry.reg");
    char* out = nullptr;
    int outLen = 0;
    char err[QVBASE_ERR_SIZE] = {};
    Check(InitModule("APPNAM=QVDemo ;CONTYP=1", &out, &outLen, err), err);
    FreeBuffer(out, err);
    return true;
  }();
  static_cast<void>(done);
}

template <class Fn>
Fn Entry(platform::HMODULE module, const char* name) {
  auto entry = reinterpret_cast<Fn>(platform::GetProcAddress(module, name));
  if (entry == nullptr) std::abort();
  return entry;
}

// The calls of every entry point so far: the store's, QVCom's and QVCrypt's.
struct CallCounts {
  int64_t store = 0, com = 0, crypt = 0;
  static CallCounts Now() {
    CallCounts counts;
    const auto storeCalls =
        Entry<int64_t (*)(int32_t)>(InitStoreLibrary("QVDemo")->Module(), "TesseraTestCallCount");
    for (int32_t ordinal = 1; ordinal <= 400; ++ordinal) counts.store += storeCalls(ordinal);
    counts.com = Entry<decltype(&QVComTestCallCount)>(g_hQVCom, "QVComTestCallCount")();
    const auto cryptCalls = Entry<int (*)(int)>(g_hQVCrypt, "QVCryptTestCallCount");
    for (int ordinal = 1; ordinal <= 43; ++ordinal) counts.crypt += cryptCalls(ordinal);
    return counts;
  }
  // The calls per iteration from these counts to now, as the case's counters.
  void Report(benchmark::State& state) const {
    const CallCounts after = Now();
    const double n = static_cast<double>(state.iterations());
    state.counters["store_calls"] = static_cast<double>(after.store - store) / n;
    state.counters["qvcom_calls"] = static_cast<double>(after.com - com) / n;
    state.counters["qvcrypt_calls"] = static_cast<double>(after.crypt - crypt) / n;
  }
};

void LoginLogout() {
  char* out = nullptr;
  int outLen = 0;
  char err[QVBASE_ERR_SIZE] = {};
  Check(Login(kLogin, &out, &outLen, err), err);
  FreeBuffer(out, err);
  Check(Logout(err), err);
}

void BM_LoginQv(benchmark::State& state) {
  Init();
  Entry<decltype(&QVComTestReset)>(g_hQVCom, "QVComTestReset")();
  const CallCounts before = CallCounts::Now();
  for (auto _ : state) LoginLogout();
  before.Report(state);
}

void BM_LoginPeer(benchmark::State& state) {
  Init();
  const CallCounts before = CallCounts::Now();
  for (auto _ : state) {
    char err[128] = {};
    if (!g_QVCom->pInitCom(g_hQVCrypt, false, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) std::abort();
    TIniPlus request, reply, none;
    request.PutProperty("NTUSRLGNX", {{"LGNNAM", "demo"}, {"LGNPWD", "31415926"}}, 0);
    g_QVCom->Comm(2000, "NTUSRLGN", request, reply);
    g_QVCom->Comm(2001, "NTUSREXT", none, reply);
    g_QVCom->pUninitCom();
  }
  before.Report(state);
}

// A login reply holding n records of the section (besides the user's record).
std::string Reply(const char* section, int64_t n) {
  TIniPlus reply;
  reply.PutProperty("NTUSRLGNZ", {{"LGNNAM", "demo"}, {"USRTYP", "A"}, {"LGNTIM", "20261212093000"}}, 0);
  TIniPlus::RecordList& records = reply[section];
  for (int64_t i = 0; i < n; ++i) {
    const std::string number = std::to_string(i);
    if (std::string(section) == "NTCORINFY") {
      records.push_back({{"RELNBR", "R" + number}, {"CORNAM", "Corporation " + number}, {"CORTYP", "N"}});
    } else {
      records.push_back(
          {{"AUTCOD", "A" + number}, {"AUTNAM", "Authority " + number}, {"BUSCOD", "N0" + number}});
    }
  }
  return reply.ToStream();
}

// A session at the bank, the reply set for NTUSRLGN; before the first, one login and logout
// leave the user's records as the login case leaves them (the reply cases read them), so that
// these cases also run alone.
void OpenWithReply(const std::string& reply) {
  Init();
  static const bool loggedIn = (LoginLogout(), true);
  static_cast<void>(loggedIn);
  char err[128] = {};
  if (!g_QVCom->pInitCom(g_hQVCrypt, false, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) std::abort();
  Entry<decltype(&QVComTestSetReply)>(g_hQVCom, "QVComTestSetReply")("NTUSRLGN", reply.data(),
                                                                     static_cast<int>(reply.size()));
}

void SendLoginWith(benchmark::State& state, const char* section) {
  OpenWithReply(Reply(section, state.range(0)));
  g_SysInfo->UserInfo.SetCertLogin(false);
  for (auto _ : state) {
    loginsteps::StepMap steps{{"APPNAM", "QVDemo"}, {"LGNNAM", "demo"}, {"LGNPWD", "31415926"}};
    loginsteps::SendLogin(steps, nullptr);
  }
  g_SysInfo->UserInfo.SetStatus(0);
  Entry<decltype(&QVComTestReset)>(g_hQVCom, "QVComTestReset")();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_VpAutyQv(benchmark::State& state) { SendLoginWith(state, "NTUSRAUTY"); }
void BM_CorInfyQv(benchmark::State& state) { SendLoginWith(state, "NTCORINFY"); }

void BM_VpAutyPeer(benchmark::State& state) {
  const std::string text = Reply("NTUSRAUTY", state.range(0));
  Init();
  for (auto _ : state) {
    TIniPlus reply;
    reply.LoadStream(text, false);
    StoreSetTable(storekeys::kUserVpAuty, reply["NTUSRAUTY"]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CorInfyPeer(benchmark::State& state) {
  const std::string text = Reply("NTCORINFY", state.range(0));
  Init();
  for (auto _ : state) {
    TIniPlus reply;
    reply.LoadStream(text, false);
    StoreResetMap(storekeys::kCorpPropCorps);
    for (const TIniPlus::Record& record : reply["NTCORINFY"]) {
      StoreSetMapItem(storekeys::kCorpPropCorps, record.at("RELNBR"), record.at("CORNAM"));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LoginQv)->Name("login/qv")->MeasureProcessCPUTime();
BENCHMARK(BM_LoginPeer)->Name("login/peer")->MeasureProcessCPUTime();
BENCHMARK(BM_VpAutyQv)->Name("NTUSRAUTY/qv")->Arg(1000)->Arg(10000);
BENCHMARK(BM_VpAutyPeer)->Name("NTUSRAUTY/peer")->Arg(1000)->Arg(10000);
BENCHMARK(BM_CorInfyQv)->Name("NTCORINFY/qv")->Arg(100)->Arg(1000);
BENCHMARK(BM_CorInfyPeer)->Name("NTCORINFY/peer")->Arg(100)->Arg(1000);

QV_BENCHMARK_MAIN()
