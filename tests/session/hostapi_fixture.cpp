/*
 * Test helpers that run one C entry point on error buffers pre-filled with 'x', and record its
 * code, error text and any result text, which they copy, check for a terminator and hand back to
 * FreeBuffer.
 */
#include "tests/session/hostapi_fixture.h"

#include <algorithm>
#include <iterator>

namespace hostapi_test {

Answer CallList(QVBaseListCall call, const char* params) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  char* out = nullptr;
  int outLen = -1;
  Answer answer;
  answer.code = call(params, &out, &outLen, err);
  answer.err = err;
  if (out != nullptr) {
    answer.buffer = true;
    // Takes exactly outLen bytes; the byte after them must be the terminator, and FreeBuffer must
    // answer 0.
    answer.out.assign(out, static_cast<size_t>(outLen));
    EXPECT_EQ(out[outLen], '\0');
    EXPECT_EQ(FreeBuffer(out, err), 0);
  }
  return answer;
}

Answer CallErr(QVBaseErrCall call) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  Answer answer;
  answer.code = call(err);
  answer.err = err;
  return answer;
}

}  // namespace hostapi_test
