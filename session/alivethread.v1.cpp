// The keep-alive thread of QVBaseV1: bound to the session of the thread that built the wrappers;
// a failure ends it without a trace, as this edition has no log.
#include <string>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "session/alivethread.h"

void TAliveThread::BindToOwner() {
  m_pCrypt->InitThreadGlobalData();
  m_pCom->InitThreadGlobalData();
}

void TAliveThread::ReportFailure(const std::string&) {}
