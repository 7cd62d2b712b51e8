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
 * Usage: plainhost LIBRARY LANGUAGE_LIBRARY (QV_REGISTRY names the sample installation's
 * registry file; LANGUAGE_LIBRARY is the installation's bin/wordhoard.so), plainhost
 * --two-host-threads LIBRARY, or plainhost --pairs LIBRARY ROUNDS (ROUNDS: the second thread's
 * rounds per pair).
 * Exit status 0 when every call answered 0 (with --two-host-threads the right user; with --pairs
 * as said above), the library and the language library were gone after dlclose, and the process
 * ended cleanly.
 */
#include <dlfcn.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "session/qvbase_api.h"

static void* library;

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

/* The second host thread: initialises (its own objects, in QVBaseV1), then runs its rounds, each
 * InitModule then a login, or a login then Logout, until that many InitModules or Logouts have
 * run (within a bound). */
static void* WriterThread(void* argument) {
  struct Writer* writer = argument;
  unsigned seed = 2;
  if (UntilDone(CALL_INIT, 0, &seed) == 0) {
    for (int attempt = 0; writer->done < writer->rounds && attempt < writer->rounds * 1000; ++attempt) {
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

static int Pairs(const char* file, int rounds) {
  static const enum Call kWriters[] = {CALL_INIT, CALL_LOGOUT};
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  int failed = 0;
  if (rounds <= 0 || Open(file)) return 1;
  /* QVBase answers the store's handle too; QVBaseV1 keeps a session for each thread. */
  QVBaseListCall init = (QVBaseListCall)Entry("InitModule");
  if (init == NULL || init(kInit, &out, &outLen, err) != 0) return 1;
  perThreadSessions = strstr(out, "QVTESSERA=") == NULL;
  ((QVBaseFreeBuffer)Entry("FreeBuffer"))(out, err);
  for (int w = 0; w < 2; ++w) {
    for (int other = 0; other < CALL_COUNT; ++other) {
      if (RunPair(kWriters[w], (enum Call)other, rounds) != 0) failed = 1;
    }
  }
  dlclose(library);
  return failed || atomic_load(&wrongAnswers) != 0 || StillLoaded(file);
}

int main(int argc, char** argv) {
  const char* init = "APPNAM=QVDemo ;CONTYP=1";
  const char* login = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
  if (argc == 3 && strcmp(argv[1], "--two-host-threads") == 0) return TwoHostThreads(argv[2]);
  if (argc == 4 && strcmp(argv[1], "--pairs") == 0) return Pairs(argv[2], atoi(argv[3]));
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
