/*
 * A host in plain C that loads QVBase with the system's own dlopen, as a host that has none of
 * this project's libraries does, and ends without a Logout: InitModule twice, a login, the
 * library closed and opened again between two sessions, InitModule once more, then the process
 * ends.
 *
 * The host's dlclose unloads the library: its teardown runs then (the language library it
 * loaded is unloaded with it). The second session's teardown runs at the process's end, after
 * the static objects of the libraries it uses: it must neither crash nor touch what is gone.
 *
 * With --two-host-threads (QVBaseV1, whose session belongs to the thread that logged in): two
 * host threads each InitModule and Login (demo and the card user carddemo), then take turns:
 * SetAlive and GetSysInfo on each, each answering for its own user, also after the other's
 * logout and the other's login again; both log out; the library is closed and must be gone.
 * Their keep-alive threads run meanwhile (QV_KEEPALIVE_PERIOD short).
 *
 * With --pairs (either edition): for InitModule and for Logout, against each of the seven
 * functions, a second host thread calls the one over and over (InitModule followed by a login,
 * or a login followed by Logout, so that there is a session to end) while the main thread, the
 * host's user-interface thread, calls the other until the second thread is done. Before each
 * pair both threads initialise and the main thread logs in (the card user carddemo). Every
 * answer must be one the call may give, its error text empty on success, else the coded text of
 * its message (the code, a blank and the text); the process must live and the library be gone
 * after dlclose. QVBaseV1's main thread keeps its own session: its GetSysInfo and SetAlive
 * answer 0, for carddemo.
 *
 * The waits a host cannot leave, each mode (either edition) under a bound of its own (alarm: a
 * process that outlasts it dies of SIGALRM), the bank's QVCom named so that its test control
 * holds and lets go the probe (outside/qvcom/README.md):
 *   --held-probe: the keep-alive thread's probe never returns from the bank (short period and
 *   stop timeout). Logout answers within the stop timeout (QVBase -9 with its timeout text, the
 *   session still online; QVBaseV1 0); InitModule, a login and Logout run beside the thread;
 *   dlclose and the process's end wait for it no longer.
 *   --fork: after a login, a child of fork logs out (0 at once, not a word to the bank, its copy
 *   of the session ended) and ends; another unloads the library (gone) and ends; the parent's
 *   session goes on: SetAlive, GetSysInfo and Logout answer 0.
 *   --chain: thread A's SetAlive is held in the bank (holding the library's objects shared), B's
 *   InitModule waits for it, and C's GetSysInfo must answer while A's call is still held (C's
 *   answer is what A's call waits for); then A's call, and B's, end.
 * With --thread-ends (QVBaseV1): host threads one after another each InitModule, log in and end
 * without Logout: once some have run, more leave the process's threads as they were and its
 * heap within a bound (no heap figure under a sanitizer's allocator).
 *
 * Usage: plainhost LIBRARY LANGUAGE_LIBRARY (QV_REGISTRY names the sample installation's
 * registry file; LANGUAGE_LIBRARY is the installation's bin/wordhoard.so), plainhost
 * --two-host-threads LIBRARY, plainhost --pairs LIBRARY ROUNDS (ROUNDS: the second thread's
 * rounds per pair), plainhost --held-probe|--fork|--chain LIBRARY QVCOM (QVCOM: the
 * installation's bin/QVCom.so), or plainhost --thread-ends LIBRARY ROUNDS.
 * Exit status 0 when every call answered 0 (with --two-host-threads the right user; with the
 * other modes as said above), the library and the language library were gone after dlclose, and
 * the process ended cleanly.
 */
#include <dirent.h>
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "session/qvbase_api.h"
#include "tests/support/sanitizers.h"

static void* library;

/* Set where the process ends in a state the leak checker cannot walk: a child of fork (the
 * parent's other threads are not copied, so what only their stacks held looks lost) and a
 * process that ends with a thread left inside a call (the checker would read that thread's
 * thread-local blocks mid-call). The checker asks this hook at the process's end. */
static int leakCheckCannotWalk;
int __lsan_is_turned_off(void);
int __lsan_is_turned_off(void) { return leakCheckCannotWalk; }

static void* Entry(const char* name) {
  void* entry = dlsym(library, name);
  if (entry == NULL) fprintf(stderr, "plainhost: no %s\n", name);
  return entry;
}

/* Whether the result list (KEY=VALUE items joined by " ;") holds the item whole. */
static int HasItem(const char* list, const char* item) {
  const size_t length = strlen(item);
  for (const char* at = strstr(list, item); at != NULL; at = strstr(at + 1, item)) {
    const int starts = at == list || at[-1] == ';';
    const int ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return 1;
  }
  return 0;
}

/* Runs one list call; 0 when it answered 0, its result held the item expected (when one is given)
 * and its buffer went back. */
static int ListCallExpecting(const char* name, const char* params, const char* item) {
  QVBaseListCall call = (QVBaseListCall)Entry(name);
  QVBaseFreeBuffer freeBuffer = (QVBaseFreeBuffer)Entry("FreeBuffer");
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  int found = item == NULL;
  if (call == NULL || freeBuffer == NULL) return 1;
  const int code = call(params, &out, &outLen, err);
  if (code != 0) fprintf(stderr, "plainhost: %s answered %d: %s\n", name, code, err);
  if (out != NULL && item != NULL) found = HasItem(out, item);
  if (code == 0 && !found)
    fprintf(stderr, "plainhost: %s did not answer %s: %s\n", name, item, out ? out : "");
  if (out != NULL && freeBuffer(out, err) != 0) return 1;
  return code != 0 || !found;
}

static int ListCall(const char* name, const char* params) { return ListCallExpecting(name, params, NULL); }

/* Runs one call with an error buffer only; 0 when it answered 0. */
static int ErrCall(const char* name) {
  QVBaseErrCall call = (QVBaseErrCall)Entry(name);
  char err[QVBASE_ERR_SIZE] = "";
  if (call == NULL) return 1;
  const int code = call(err);
  if (code != 0) fprintf(stderr, "plainhost: %s answered %d: %s\n", name, code, err);
  return code != 0;
}

/* 0 when the file is not loaded in the process any more. */
static int StillLoaded(const char* file) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
  if (handle == NULL) return 0;
  fprintf(stderr, "plainhost: %s is still loaded after dlclose\n", file);
  dlclose(handle);
  return 1;
}

static int Open(const char* file) {
  library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) fprintf(stderr, "plainhost: %s\n", dlerror());
  return library == NULL;
}

/* The two host threads take turns: each step runs on its thread when the turn is its. */
enum { HOST_A, HOST_B };

struct Step {
  int host;
  const char* call; /* InitModule, Login, GetSysInfo (list calls), SetAlive, Logout */
  const char* params;
  const char* item; /* what GetSysInfo must answer */
};

static const char kInit[] = "APPNAM=QVDemo ;CONTYP=1";
static const char kLoginA[] = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
static const char kLoginB[] = "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818";
static const char kUser[] = "SYSTYP=USRINF";

static const struct Step kSteps[] = {
    {HOST_A, "InitModule", kInit, NULL},
    {HOST_A, "Login", kLoginA, NULL},
    {HOST_B, "InitModule", kInit, NULL},
    {HOST_B, "Login", kLoginB, NULL},
    {HOST_A, "SetAlive", NULL, NULL},
    {HOST_A, "GetSysInfo", kUser, "LGNNAM=demo"},
    {HOST_B, "SetAlive", NULL, NULL},
    {HOST_B, "GetSysInfo", kUser, "LGNNAM=carddemo"},
    {HOST_A, "Logout", NULL, NULL},
    {HOST_B, "SetAlive", NULL, NULL},
    {HOST_B, "GetSysInfo", kUser, "LGNNAM=carddemo"},
    {HOST_A, "Login", kLoginA, NULL},
    {HOST_B, "Logout", NULL, NULL},
    {HOST_A, "SetAlive", NULL, NULL},
    {HOST_A, "GetSysInfo", kUser, "LGNNAM=demo"},
    {HOST_A, "Logout", NULL, NULL},
};
enum { STEP_COUNT = sizeof kSteps / sizeof kSteps[0] };

static pthread_mutex_t turnLock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t turnChanged = PTHREAD_COND_INITIALIZER;
static int turn;     /* the next step */
static int failures; /* steps that did not answer as they should */

static int RunStep(const struct Step* step) {
  if (step->params == NULL) return ErrCall(step->call);
  return ListCallExpecting(step->call, step->params, step->item);
}

/* A host thread: runs its steps in turn with the other's. */
static void* Host(void* host) {
  const int self = *(const int*)host;
  pthread_mutex_lock(&turnLock);
  for (;;) {
    while (turn < STEP_COUNT && kSteps[turn].host != self) pthread_cond_wait(&turnChanged, &turnLock);
    if (turn == STEP_COUNT) break;
    const struct Step* step = &kSteps[turn];
    pthread_mutex_unlock(&turnLock);
    const int failed = RunStep(step);
    if (strcmp(step->call, "Login") == 0) {
      /* a moment for the keep-alive threads to probe beside the hosts' calls */
      const struct timespec pause = {0, 50 * 1000 * 1000};
      nanosleep(&pause, NULL);
    }
    pthread_mutex_lock(&turnLock);
    failures += failed;
    ++turn;
    pthread_cond_broadcast(&turnChanged);
  }
  pthread_mutex_unlock(&turnLock);
  return NULL;
}

static int TwoHostThreads(const char* file) {
  static const int hosts[] = {HOST_A, HOST_B};
  pthread_t threads[2];
  if (Open(file)) return 1;
  for (int i = 0; i < 2; ++i) {
    if (pthread_create(&threads[i], NULL, Host, (void*)&hosts[i]) != 0) return 1;
  }
  for (int i = 0; i < 2; ++i) pthread_join(threads[i], NULL);
  dlclose(library);
  return failures != 0 || StillLoaded(file);
}

/* --pairs. The calls by number; the second thread's are InitModule and Logout. */
enum Call {
  CALL_INIT,
  CALL_LOGIN,
  CALL_LOGOUT,
  CALL_SYSINFO,
  CALL_ALIVE,
  CALL_CONFIG,
  CALL_FREE,
  CALL_COUNT
};

/* An answer a call may give: its code and the message code its error text holds (NULL: the
 * empty text). */
struct Outcome {
  int code;
  const char* message;
};

struct CallRow {
  const char* name;
  int outcomeCount;
  struct Outcome outcomes[4];
};

/* The login lock refuses Login, InitModule and Logout while one of them runs (BAS0013); the
 * process's session may have been ended by the other thread (BAS0001); the settings dialog closes
 * at once as cancelled when the process has no display (BAS0008). QVBase's session at the bank
 * belongs to the thread that logged in: the bank refuses a logout from another thread (NCB0009),
 * and may leave a probe from there unanswered (BAS0015). */
static const struct CallRow kCalls[CALL_COUNT] = {
    [CALL_INIT] = {"InitModule", 2, {{0, NULL}, {-9, "BAS0013"}}},
    [CALL_LOGIN] = {"Login", 2, {{0, NULL}, {-9, "BAS0013"}}},
    [CALL_LOGOUT] = {"Logout", 4, {{0, NULL}, {-4, "BAS0001"}, {-9, "BAS0013"}, {-9, "NCB0009"}}},
    [CALL_SYSINFO] = {"GetSysInfo", 2, {{0, NULL}, {-4, "BAS0001"}}},
    [CALL_ALIVE] = {"SetAlive", 3, {{0, NULL}, {-4, "BAS0001"}, {-9, "BAS0015"}}},
    [CALL_CONFIG] = {"SetConfig", 1, {{-7, "BAS0008"}}},
    [CALL_FREE] = {"FreeBuffer", 1, {{0, NULL}}},
};

static const char kLoginCard[] = "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818";
static const char kCardUser[] = "LGNNAM=carddemo";

static int perThreadSessions;   /* QVBaseV1: each thread has its own session */
static atomic_int wrongAnswers; /* answers that are none of the call's */
static atomic_int writerDone;   /* the second thread has run its rounds */

/* Whether err is the coded text of the message: the code, a blank and at least one byte of text. */
static int IsCodedText(const char* err, const char* message) {
  const size_t length = strlen(message);
  return strncmp(err, message, length) == 0 && err[length] == ' ' && err[length + 1] != '\0';
}

/* Whether the answer is one of the call's; QVBaseV1's main thread keeps its session. */
static int Expected(enum Call call, int onMain, int code, const char* err, const char* out) {
  if (perThreadSessions && onMain && (call == CALL_SYSINFO || call == CALL_ALIVE)) {
    return code == 0 && err[0] == '\0' && (call == CALL_ALIVE || (out != NULL && HasItem(out, kCardUser)));
  }
  for (int i = 0; i < kCalls[call].outcomeCount; ++i) {
    const struct Outcome* outcome = &kCalls[call].outcomes[i];
    if (code != outcome->code) continue;
    if (outcome->message == NULL ? err[0] == '\0' : IsCodedText(err, outcome->message)) return 1;
  }
  return 0;
}

/* The parameters each call is given: the second thread logs in as demo, the main thread as
 * carddemo. */
static const char* ParamsOf(enum Call call, int onMain) {
  switch (call) {
    case CALL_INIT:
      return kInit;
    case CALL_LOGIN:
      return onMain ? kLoginCard : kLoginA;
    case CALL_SYSINFO:
      return kUser;
    default:
      return NULL;
  }
}

/* After a call that takes the login lock, a pause: on the main thread of 0.5 to 1 ms, so that
 * the second thread's rounds run between its calls, on the second of up to 0.2 ms, so that the
 * main thread's calls run between them at times. */
static void PauseAfter(enum Call call, int onMain, unsigned* seed) {
  if (call != CALL_INIT && call != CALL_LOGIN && call != CALL_LOGOUT) return;
  const long microseconds = onMain ? 500 + rand_r(seed) % 500 : rand_r(seed) % 200;
  const struct timespec pause = {0, microseconds * 1000};
  nanosleep(&pause, NULL);
}

/* How a call answered: 0, refused by the login lock, or otherwise. */
enum Answered { ANSWERED_OK, ANSWERED_REFUSED, ANSWERED_OTHER };

/* Calls the function once and checks the answer. */
static enum Answered CallChecked(enum Call call, int onMain, unsigned* seed) {
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  int code;
  void* entry = Entry(kCalls[call].name);
  if (entry == NULL) abort();
  switch (call) {
    case CALL_LOGOUT:
    case CALL_ALIVE:
      code = ((QVBaseErrCall)entry)(err);
      break;
    case CALL_CONFIG:
      code = ((QVBaseSetConfig)entry)(1, err);
      break;
    case CALL_FREE:
      code = ((QVBaseFreeBuffer)entry)(NULL, err);
      break;
    default:
      code = ((QVBaseListCall)entry)(ParamsOf(call, onMain), &out, &outLen, err);
      break;
  }
  if (!Expected(call, onMain, code, err, out) && atomic_fetch_add(&wrongAnswers, 1) < 20) {
    fprintf(stderr, "plainhost: %s on the %s thread answered %d: %s%s%s\n", kCalls[call].name,
            onMain ? "main" : "second", code, err, out ? " with " : "", out ? out : "");
  }
  if (out != NULL) ((QVBaseFreeBuffer)Entry("FreeBuffer"))(out, err);
  PauseAfter(call, onMain, seed);
  if (code == 0) return ANSWERED_OK;
  return code == -9 && IsCodedText(err, "BAS0013") ? ANSWERED_REFUSED : ANSWERED_OTHER;
}

/* Calls the function until it answers 0, a bounded number of times; 0 when it did. */
static int UntilDone(enum Call call, int onMain, unsigned* seed) {
  for (int attempt = 0; attempt < 10000; ++attempt) {
    if (CallChecked(call, onMain, seed) == ANSWERED_OK) return 0;
  }
  fprintf(stderr, "plainhost: %s on the %s thread never answered 0\n", kCalls[call].name,
          onMain ? "main" : "second");
  return 1;
}

struct Writer {
  enum Call call; /* CALL_INIT or CALL_LOGOUT */
  int rounds;
  int done; /* rounds whose InitModule or Logout was not refused */
};

/* Seconds on the monotonic clock. */
static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

/* How long the second thread keeps trying its rounds: the main thread's calls may hold the login
 * lock nearly all the time (a card login under a sanitizer on a busy machine), so the bound is
 * one of time, not of attempts. */
enum { WRITER_SECONDS = 15 };

/* The second host thread: initialises (its own objects, in QVBaseV1), then runs its rounds, each
 * InitModule then a login, or a login then Logout, until that many InitModules or Logouts have
 * run (within a bound). */
static void* WriterThread(void* argument) {
  struct Writer* writer = argument;
  unsigned seed = 2;
  const double deadline = Now() + WRITER_SECONDS;
  if (UntilDone(CALL_INIT, 0, &seed) == 0) {
    while (writer->done < writer->rounds && Now() < deadline) {
      if (writer->call == CALL_INIT) {
        writer->done += CallChecked(CALL_INIT, 0, &seed) != ANSWERED_REFUSED;
        CallChecked(CALL_LOGIN, 0, &seed);
      } else {
        CallChecked(CALL_LOGIN, 0, &seed);
        writer->done += CallChecked(CALL_LOGOUT, 0, &seed) != ANSWERED_REFUSED;
      }
    }
  }
  atomic_store(&writerDone, 1);
  return NULL;
}

/* One pair: the second thread's rounds of InitModule or Logout while the main thread, initialised
 * and logged in, calls the other function; 0 when the second thread's call ran at least once. */
static int RunPair(enum Call writerCall, enum Call other, int rounds) {
  struct Writer writer = {writerCall, rounds, 0};
  unsigned seed = 1;
  pthread_t thread;
  int calls = 0;
  if (UntilDone(CALL_INIT, 1, &seed) != 0 || UntilDone(CALL_LOGIN, 1, &seed) != 0) return 1;
  atomic_store(&writerDone, 0);
  if (pthread_create(&thread, NULL, WriterThread, &writer) != 0) return 1;
  while (!atomic_load(&writerDone) || calls == 0) {
    CallChecked(other, 1, &seed);
    ++calls;
  }
  pthread_join(thread, NULL);
  fprintf(stderr, "plainhost: %s %d times against %s %d times\n", kCalls[writerCall].name, writer.done,
          kCalls[other].name, calls);
  return writer.done == 0;
}

/* InitModule on the calling thread, noting the edition: QVBase answers the store's handle too;
 * QVBaseV1 keeps a session for each thread. 0 when it answered 0. */
static int InitNotingEdition(void) {
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  QVBaseListCall init = (QVBaseListCall)Entry("InitModule");
  if (init == NULL || init(kInit, &out, &outLen, err) != 0) {
    fprintf(stderr, "plainhost: InitModule failed: %s\n", err);
    return 1;
  }
  perThreadSessions = strstr(out, "QVTESSERA=") == NULL;
  ((QVBaseFreeBuffer)Entry("FreeBuffer"))(out, err);
  return 0;
}

static int Pairs(const char* file, int rounds) {
  static const enum Call kWriters[] = {CALL_INIT, CALL_LOGOUT};
  int failed = 0;
  if (rounds <= 0 || Open(file) || InitNotingEdition()) return 1;
  for (int w = 0; w < 2; ++w) {
    for (int other = 0; other < CALL_COUNT; ++other) {
      if (RunPair(kWriters[w], (enum Call)other, rounds) != 0) failed = 1;
    }
  }
  dlclose(library);
  return failed || atomic_load(&wrongAnswers) != 0 || StillLoaded(file);
}

/* The waits a host cannot leave. */

/* Each mode's bound in seconds: a process (or child) still running then dies of SIGALRM. */
enum { BOUND_SECONDS = 20 };

static const char kStopTimeoutText[] = "[QVBase][AliveThread]Stop AliveThread timeout!";

/* The scripted bank's test control, bound by name in the QVCom the library loaded. */
static struct {
  void* module;
  bool (*failNext)(const char* record, char* err, int size);
  void (*release)(void);
  int (*heldCalls)(void);
  int (*callCount)(void);
  int (*getCall)(int index, const char* field, char* out, int size);
} bank;

static int BindBank(const char* file) {
  bank.module = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
  if (bank.module == NULL) {
    fprintf(stderr, "plainhost: %s is not loaded\n", file);
    return 1;
  }
  bank.failNext = (bool (*)(const char*, char*, int))dlsym(bank.module, "QVComTestFailNext");
  bank.release = (void (*)(void))dlsym(bank.module, "QVComTestRelease");
  bank.heldCalls = (int (*)(void))dlsym(bank.module, "QVComTestHeldCalls");
  bank.callCount = (int (*)(void))dlsym(bank.module, "QVComTestCallCount");
  bank.getCall = (int (*)(int, const char*, char*, int))dlsym(bank.module, "QVComTestGetCall");
  return bank.failNext == NULL || bank.release == NULL || bank.heldCalls == NULL || bank.callCount == NULL ||
         bank.getCall == NULL;
}

static void Pause(long milliseconds) {
  const struct timespec pause = {milliseconds / 1000, milliseconds % 1000 * 1000 * 1000};
  nanosleep(&pause, NULL);
}

/* Holds the next probe (ordinal 7) in the bank until it is let go; 0 once one is held. */
static int HoldNextProbe(void) {
  char err[128] = "";
  if (!bank.failNext("ORD=7 ;FAULT=HOLD ;TIMES=1 ;", err, (int)sizeof err)) {
    fprintf(stderr, "plainhost: the bank took no fault: %s\n", err);
    return 1;
  }
  for (int i = 0; i < 1000 && bank.heldCalls() == 0; ++i) Pause(5);
  if (bank.heldCalls() == 1) return 0;
  fprintf(stderr, "plainhost: no probe came to be held\n");
  return 1;
}

/* Logout, checked as the edition answers it while the keep-alive thread is held: QVBase with
 * the stop timeout's text, QVBaseV1 with 0. */
static int LogoutAroundAHeldProbe(void) {
  char err[QVBASE_ERR_SIZE] = "";
  QVBaseErrCall logout = (QVBaseErrCall)Entry("Logout");
  if (logout == NULL) return 1;
  const int code = logout(err);
  const int expected = perThreadSessions ? code == 0 : code == -9 && strcmp(err, kStopTimeoutText) == 0;
  if (!expected) fprintf(stderr, "plainhost: Logout beside a held probe answered %d: %s\n", code, err);
  return !expected;
}

static int HeldProbe(const char* file, const char* qvcom) {
  alarm(BOUND_SECONDS);
  if (Open(file) || InitNotingEdition() || ListCall("Login", kLoginA) || BindBank(qvcom)) return 1;
  if (HoldNextProbe() || LogoutAroundAHeldProbe()) return 1;
  leakCheckCannotWalk = 1;
  if (ListCall("InitModule", kInit) || ListCall("Login", kLoginA) || ErrCall("Logout")) return 1;
  dlclose(library);
  return 0; /* the probe is never let go: the process's end must not wait for it */
}

/* A child of fork: Logout answers 0 without a call to the bank, and the child's copy of the
 * session has ended. 0 when so. */
static int ChildLogsOut(void) {
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  const int calls = bank.callCount();
  const int code = ((QVBaseErrCall)Entry("Logout"))(err);
  int failed = code != 0;
  if (failed) fprintf(stderr, "plainhost: the child's Logout answered %d: %s\n", code, err);
  if (bank.callCount() != calls) {
    fprintf(stderr, "plainhost: the child's Logout called the bank %d times\n", bank.callCount() - calls);
    failed = 1;
  }
  const int info = ((QVBaseListCall)Entry("GetSysInfo"))(kUser, &out, &outLen, err);
  if (info != -4) {
    fprintf(stderr, "plainhost: the child's GetSysInfo after its Logout answered %d: %s\n", info, err);
    failed = 1;
  }
  return failed;
}

/* Waits for the child; 0 when it exited with 0. */
static int ChildFailed(pid_t child, const char* what) {
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
  fprintf(stderr, "plainhost: the child that %s ended with status %d, signal %d\n", what,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return 1;
}

/* Waits until the keep-alive thread has bound itself to the session (ordinal 29) and sleeps in
 * its wait: a fork copies no lock it holds on the way. */
static void AwaitKeepAliveBinding(void) {
  char ordinal[8];
  for (int seen = 0;;) {
    for (const int calls = bank.callCount(); seen < calls; ++seen) {
      if (bank.getCall(seen, "ORD", ordinal, (int)sizeof ordinal) > 0 && strcmp(ordinal, "29") == 0) {
        Pause(50);
        return;
      }
    }
    Pause(1);
  }
}

static int ForkAfterLogin(const char* file, const char* qvcom) {
  alarm(BOUND_SECONDS);
  if (Open(file) || InitNotingEdition() || ListCall("Login", kLoginA) || BindBank(qvcom)) return 1;
  AwaitKeepAliveBinding();
  fflush(NULL);
  const pid_t loggingOut = fork();
  if (loggingOut == 0) {
    leakCheckCannotWalk = 1;
    alarm(BOUND_SECONDS);
    exit(ChildLogsOut()); /* the exit's handlers wait for no thread */
  }
  const pid_t unloading = fork();
  if (unloading == 0) {
    leakCheckCannotWalk = 1;
    alarm(BOUND_SECONDS);
    dlclose(library);
    exit(StillLoaded(file));
  }
  int failed = ChildFailed(loggingOut, "logged out");
  failed |= ChildFailed(unloading, "unloaded the library");
  /* The parent's session is as it was. */
  failed |= ErrCall("SetAlive") || ListCallExpecting("GetSysInfo", kUser, "LGNNAM=demo") || ErrCall("Logout");
  dlclose(library);
  return failed || StillLoaded(file);
}

/* A call on a thread of its own, its answer kept. */
struct ThreadCall {
  const char* name; /* a list call, or SetAlive */
  const char* params;
  int login; /* InitModule and a login first (thread A) */
  int code;
  char err[QVBASE_ERR_SIZE];
  int found; /* its result held item */
  const char* item;
  atomic_int ready; /* logged in: the call comes once go is set */
  atomic_int go;
  atomic_int done;
  pthread_t thread;
};

static void* RunThreadCall(void* argument) {
  struct ThreadCall* call = argument;
  if (call->login && (ListCall("InitModule", kInit) || ListCall("Login", kLoginA))) call->code = 1;
  atomic_store(&call->ready, 1);
  while (!atomic_load(&call->go)) Pause(1);
  if (call->params == NULL) {
    call->code = ((QVBaseErrCall)Entry(call->name))(call->err);
  } else {
    char* out = NULL;
    int outLen = 0;
    call->code = ((QVBaseListCall)Entry(call->name))(call->params, &out, &outLen, call->err);
    call->found = out != NULL && call->item != NULL && HasItem(out, call->item);
    if (out != NULL) ((QVBaseFreeBuffer)Entry("FreeBuffer"))(out, call->err);
  }
  atomic_store(&call->done, 1);
  return NULL;
}

static int StartThreadCall(struct ThreadCall* call) {
  atomic_store(&call->go, !call->login);
  return pthread_create(&call->thread, NULL, RunThreadCall, call) != 0;
}

/* Waits, within the mode's bound, until the flag is set. */
static void AwaitFlag(atomic_int* flag) {
  while (!atomic_load(flag)) Pause(1);
}

/* Whether the call answered the code, with the coded text of the message (NULL: the empty
 * text). */
static int Answered(const struct ThreadCall* call, int code, const char* message) {
  const int ok = call->code == code && (message == NULL ? call->err[0] == '\0' : IsCodedText(call->err, message));
  if (!ok) fprintf(stderr, "plainhost: %s answered %d: %s\n", call->name, call->code, call->err);
  return ok;
}

static int Chain(const char* file, const char* qvcom) {
  struct ThreadCall a = {.name = "SetAlive", .login = 1};
  struct ThreadCall b = {.name = "InitModule", .params = kInit};
  struct ThreadCall c = {.name = "GetSysInfo", .params = kUser, .item = "LGNNAM=demo"};
  alarm(BOUND_SECONDS);
  if (Open(file) || InitNotingEdition() || BindBank(qvcom)) return 1;
  /* A logs in, then its SetAlive is held in the bank. */
  if (StartThreadCall(&a)) return 1;
  AwaitFlag(&a.ready);
  char err[128] = "";
  if (a.code != 0 || !bank.failNext("ORD=7 ;FAULT=HOLD ;TIMES=1 ;", err, (int)sizeof err)) return 1;
  atomic_store(&a.go, 1);
  while (bank.heldCalls() == 0) Pause(1);
  /* B's InitModule waits for A's call; then C calls. */
  if (StartThreadCall(&b)) return 1;
  Pause(100);
  if (StartThreadCall(&c)) return 1;
  AwaitFlag(&c.done);
  const int held = !atomic_load(&a.done) && bank.heldCalls() == 1;
  bank.release();
  pthread_join(a.thread, NULL);
  pthread_join(b.thread, NULL);
  pthread_join(c.thread, NULL);
  int failed = !held;
  if (!held) fprintf(stderr, "plainhost: A's call was not held while C's ran\n");
  failed |= !Answered(&a, 0, NULL) || !Answered(&b, 0, NULL);
  if (perThreadSessions) {
    failed |= !Answered(&c, -9, "BAS0000"); /* C's thread has no session of its own */
  } else {
    failed |= !Answered(&c, 0, NULL) || !c.found;
  }
  dlclose(library);
  return failed || StillLoaded(file);
}

/* --thread-ends */
static atomic_int threadFailures;

static void* LogOnAndEnd(void* unused) {
  (void)unused;
  if (ListCall("InitModule", kInit) || ListCall("Login", kLoginA)) atomic_fetch_add(&threadFailures, 1);
  return NULL;
}

/* Host threads one after another, each logged on and ended; 0 when all ran. */
static int RunHostThreads(int count) {
  for (int i = 0; i < count; ++i) {
    pthread_t thread;
    if (pthread_create(&thread, NULL, LogOnAndEnd, NULL) != 0) return 1;
    pthread_join(thread, NULL);
  }
  return atomic_load(&threadFailures) != 0;
}

/* The process's threads. */
static int ThreadCount(void) {
  DIR* tasks = opendir("/proc/self/task");
  int count = 0;
  if (tasks == NULL) return -1;
  for (struct dirent* entry; (entry = readdir(tasks)) != NULL;) count += entry->d_name[0] != '.';
  closedir(tasks);
  return count;
}

/* The bytes the process holds from the heap. */
static size_t HeapInUse(void) {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

static int ThreadEnds(const char* file, int rounds) {
  if (rounds <= 0 || Open(file) || RunHostThreads(rounds / 4 + 1)) return 1;
  const int threadsBefore = ThreadCount();
  const size_t heapBefore = HeapInUse();
  if (RunHostThreads(rounds)) return 1;
  const int threadsAfter = ThreadCount();
  const size_t heapAfter = HeapInUse();
  fprintf(stderr, "plainhost: %d host threads: threads %d -> %d, heap %zu -> %zu bytes\n", rounds, threadsBefore,
          threadsAfter, heapBefore, heapAfter);
  int failed = threadsAfter != threadsBefore;
#ifndef QV_SANITIZER_ALLOCATOR
  /* A thread's objects and outside libraries' states left behind take some 50 KB of heap, a
   * record left behind by what runs at a thread's end some 200 bytes: forty threads' worth of
   * either passes the tolerance. */
  const size_t tolerance = 4096;
  failed |= heapAfter > heapBefore + tolerance;
#endif
  dlclose(library);
  return failed || StillLoaded(file);
}

int main(int argc, char** argv) {
  const char* init = "APPNAM=QVDemo ;CONTYP=1";
  const char* login = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
  if (argc == 3 && strcmp(argv[1], "--two-host-threads") == 0) return TwoHostThreads(argv[2]);
  if (argc == 4 && strcmp(argv[1], "--pairs") == 0) return Pairs(argv[2], atoi(argv[3]));
  if (argc == 4 && strcmp(argv[1], "--held-probe") == 0) return HeldProbe(argv[2], argv[3]);
  if (argc == 4 && strcmp(argv[1], "--fork") == 0) return ForkAfterLogin(argv[2], argv[3]);
  if (argc == 4 && strcmp(argv[1], "--chain") == 0) return Chain(argv[2], argv[3]);
  if (argc == 4 && strcmp(argv[1], "--thread-ends") == 0) return ThreadEnds(argv[2], atoi(argv[3]));
  if (argc != 3) return 2;
  if (Open(argv[1]) || ListCall("InitModule", init) || ListCall("InitModule", init) ||
      ListCall("Login", login)) {
    return 1;
  }
  dlclose(library);
  if (StillLoaded(argv[1]) || StillLoaded(argv[2])) return 1;
  if (Open(argv[1]) || ListCall("InitModule", init) || ListCall("Login", login)) return 1;
  return 0;
}
