// The encrypted files of ordinals 29, 30, 32 and 33, and the password forms 43 and 34.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "outside/qvcrypt/streamfile.h"
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"
#include "tests/support/envscope.h"

namespace qvcrypt_test {
namespace {

// Each test gets its own path_ inside the fixture's folder, and the helpers read and overwrite
// that file as raw bytes.
class FileTest : public QVCryptTest {
 protected:
  std::string path_ = dir_.File("data.enc");

  std::string FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void SetFileBytes(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

  // Loads with ordinal 29 (no key) or 32; the library's buffer is given back.
  bool Load(std::string& out, const char* key = nullptr) {
    // A non-null p and a length of -1 make a failed load prove that it resets both to nullptr and
    // 0.
    char* p = reinterpret_cast<char*>(1);
    int len = -1;
    const bool ok = key == nullptr ? q.loadStream(path_.c_str(), &p, &len)
                                   : q.loadStreamWithKey(path_.c_str(), &p, &len, key);
    if (!ok) {
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(len, 0);
      return false;
    }
    out.assign(p, static_cast<size_t>(len));
    // The library's buffer holds one NUL past the content, so it can also be read as a C string.
    EXPECT_EQ(p[len], '\0');
    // Each buffer handed out must go back through freeBuffer, and the outstandingBuffers checks
    // count on this.
    q.freeBuffer(p);
    return true;
  }
};

TEST_F(FileTest, RoundTripsWithAndWithoutKey) {
  const std::string text = std::string("[SECTION]\r\nKEY=value\r\n") + std::string("\0\x01\xff", 3);
  // The contents cover a NUL and a 0xff byte, the empty text and 100000 bytes, so neither the
  // length nor binary bytes upset the round trip.
  for (const std::string& content : {text, std::string(), std::string(100000, 'x')}) {
    ASSERT_TRUE(q.saveStream(path_.c_str(), content.data(), static_cast<int>(content.size())));
    // 44 is a 28-byte header (the offsets the damage test flips: magic, version, key kind,
    // reserved, salt up to byte 23, length at 24) plus a 16-byte tag at the end.
    EXPECT_EQ(FileBytes().size(), content.size() + 44);
    std::string back;
    ASSERT_TRUE(Load(back));
    EXPECT_EQ(back, content);

    ASSERT_TRUE(q.saveStreamWithKey(path_.c_str(), content.data(), static_cast<int>(content.size()), "k3y"));
    ASSERT_TRUE(Load(back, "k3y"));
    EXPECT_EQ(back, content);
  }
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

TEST_F(FileTest, PathTextsTakeTheSystemForm) {
  std::filesystem::create_directories(dir_.path() / "SysProp");
  // The path uses backslashes and a lower-case folder name, yet the file lands in the existing
  // SysProp folder and reads back by the same text.
  const std::string pathText = dir_.path().string() + "\\sysprop\\Ref.dat";
  ASSERT_TRUE(q.saveStream(pathText.c_str(), "abc", 3));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "SysProp" / "Ref.dat"));
  char* p = nullptr;
  int len = 0;
  ASSERT_TRUE(q.loadStream(pathText.c_str(), &p, &len));
  EXPECT_EQ(std::string(p, len), "abc");
  q.freeBuffer(p);
}

TEST_F(FileTest, EqualContentsGiveDifferentFiles) {
  ASSERT_TRUE(q.saveStream(path_.c_str(), "same", 4));
  const std::string first = FileBytes();
  ASSERT_TRUE(q.saveStream(path_.c_str(), "same", 4));
  EXPECT_NE(FileBytes(), first);
  EXPECT_EQ(FileBytes().find("same"), std::string::npos);
}

TEST_F(FileTest, RefusesDamagedForeignAndWrongKeyFiles) {
  const std::string content = "NAME=reference data\r\n";
  ASSERT_TRUE(q.saveStreamWithKey(path_.c_str(), content.data(), static_cast<int>(content.size()), "right"));
  const std::string good = FileBytes();
  std::string out = "untouched";

  // A byte changed anywhere: magic, version, key kind, reserved, salt, length, content, tag.
  for (size_t at :
       std::initializer_list<size_t>{0, 4, 5, 6, 8, 23, 24, 27, 28, 30, good.size() - 16, good.size() - 1}) {
    std::string bad = good;
    // Flipping the lowest bit of any one byte, from header to tag, must make the load fail.
    bad[at] = static_cast<char>(bad[at] ^ 0x01);
    SetFileBytes(bad);
    EXPECT_FALSE(Load(out, "right")) << "byte " << at;
  }
  // Cut short, grown, empty, foreign.
  for (const std::string& bad : {good.substr(0, good.size() - 1), good + "x", std::string(),
                                 std::string("PK\x03\x04 a zip file, not ours") + std::string(40, 'z')}) {
    // A file that is one byte short, one byte long, empty or of another format is refused.
    SetFileBytes(bad);
    EXPECT_FALSE(Load(out, "right"));
  }
  SetFileBytes(good);
  EXPECT_FALSE(Load(out, "wrong"));
  // A file written with a key is refused by the keyless load, just as it is by a wrong key.
  EXPECT_FALSE(Load(out));  // written with a key, read without
  EXPECT_TRUE(Load(out, "right"));
  EXPECT_EQ(out, content);
  EXPECT_EQ(q.outstandingBuffers(), 0);

  std::filesystem::remove(path_);
  // A missing file fails the same way, with p and len reset.
  EXPECT_FALSE(Load(out, "right"));
}

TEST_F(FileTest, RefusalReasons) {
  std::string file;
  // Calling SealFile and OpenFile directly exposes the error text for each refusal.
  ASSERT_TRUE(qvcrypt::SealFile("text", "key", qvcrypt::KeyKind::kStream, file));
  std::string content;
  std::string error;
  struct Case {
    std::string bytes;
    std::string_view key;
    qvcrypt::KeyKind kind;
    const char* error;
  };
  std::string otherVersion = file;
  // Byte 4 holds the file version.
  otherVersion[4] = 2;
  const Case cases[] = {
      {"short", "key", qvcrypt::KeyKind::kStream, "Not a QVCrypt encrypted file."},
      {otherVersion, "key", qvcrypt::KeyKind::kStream, "Unsupported QVCrypt file version 2."},
      {file, "key", qvcrypt::KeyKind::kCaller, "The file was written without a key."},
      {file + "!", "key", qvcrypt::KeyKind::kStream, "Damaged QVCrypt file: its length does not match."},
      {file, "other", qvcrypt::KeyKind::kStream, "Damaged QVCrypt file or wrong key."},
  };
  for (const Case& c : cases) {
    // Each case trips one check: too short, a foreign version, a kind other than the one written,
    // a length that disagrees, and a key that fails.
    EXPECT_FALSE(qvcrypt::OpenFile(c.bytes, c.key, c.kind, content, error));
    EXPECT_EQ(error, c.error);
  }
  EXPECT_TRUE(qvcrypt::OpenFile(file, "key", qvcrypt::KeyKind::kStream, content, error));
  EXPECT_EQ(content, "text");
}

TEST_F(FileTest, StreamKeyIsASetting) {
  ASSERT_TRUE(q.saveStream(path_.c_str(), "abc", 3));
  std::string out;
  {
    // The stream key comes from QVCRYPT_STREAM_KEY when it is set, so another value refuses the
    // file. Once the scope restores the environment, the default key reads the file again.
    testsupport::EnvScope key("QVCRYPT_STREAM_KEY", "another installation key");
    EXPECT_FALSE(Load(out));
  }
  EXPECT_TRUE(Load(out));
}

TEST_F(FileTest, SaveRefusesBadArgumentsAndKeepsTheOldFile) {
  ASSERT_TRUE(q.saveStream(path_.c_str(), "old", 3));
  const std::string old = FileBytes();
  // A negative length, a null content pointer and a folder that does not exist are each refused,
  // and the existing file is left as it was.
  EXPECT_FALSE(q.saveStream(path_.c_str(), "abc", -1));
  EXPECT_FALSE(q.saveStream(path_.c_str(), nullptr, 3));
  EXPECT_FALSE(q.saveStream(dir_.File("no/such/folder/file").c_str(), "abc", 3));
  EXPECT_EQ(FileBytes(), old);
}

// Ordinals 43 and 34: password to text to key, each deterministic; the key is a text that a
// caller can pass on up to its NUL without losing any of it.
TEST_F(FileTest, PasswordFormsDeriveAKeyText) {
  auto passwordText = [&](const char* password) {
    char* p = nullptr;
    if (!q.passwordText(password, &p)) return std::string("(false)");
    // passwordText returns a NUL-terminated buffer, so p is copied as a C string before it is
    // freed.
    std::string text = p;
    q.freeBuffer(p);
    return text;
  };
  auto textToKey = [&](const std::string& text) {
    char* p = nullptr;
    int len = 0;
    if (!q.textToKey(text.c_str(), &p, &len)) return std::string("(false)");
    std::string key(p, len);
    q.freeBuffer(p);
    return key;
  };
  const std::string text = passwordText("12345678901234567890");
  EXPECT_EQ(text.size(), 64u);
  EXPECT_EQ(passwordText("12345678901234567890"), text);
  EXPECT_NE(passwordText("12345678901234567891"), text);
  EXPECT_EQ(passwordText(""), "(false)");
  EXPECT_EQ(passwordText(nullptr), "(false)");

  const std::string key = textToKey(text);
  EXPECT_EQ(key.size(), 64u);
  EXPECT_EQ(key.find('\0'), std::string::npos);
  EXPECT_EQ(textToKey(text), key);
  EXPECT_NE(key, text);
  EXPECT_EQ(textToKey(""), "(false)");

  ASSERT_TRUE(q.saveStreamWithKey(path_.c_str(), "secret", 6, key.c_str()));
  std::string out;
  // Deriving the key again from the same password reproduces it, so the file opens.
  EXPECT_TRUE(Load(out, textToKey(passwordText("12345678901234567890")).c_str()));
  EXPECT_EQ(out, "secret");
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

}  // namespace
}  // namespace qvcrypt_test
