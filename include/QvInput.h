#ifndef QV_INPUT_H
#define QV_INPUT_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "QvDict.h"
#include "QvString.h"
#include "ZylVrmlExport.h"

class QvListRounds;
class QvName;
class QvNode;
class QvSkipLog;
class QvThreadPool;

// The tokenizer over one VRML 1.0 ascii stream: a 64 KiB buffer of the
// stream (a window of a few MiB once a long number list is read on several
// threads), push-back of one character or of a text, white space and comments
// with line counting, the header check, the tokens (characters, integers,
// reals, identifiers, strings) and the file's DEF names. Every read returns 1
// on success and 0 on failure; the reads post no messages themselves.
//
// The value 0xFF (-1 as a signed char) marks the end of the characters: get
// yields it when the stream is exhausted, and a 0xFF byte in the stream is
// treated the same way (without setting eof).
class ZYL_VRML_API QvInput {
public:
    static constexpr int bufferSize = 65536;
    // The window a long number list is read through when the input has
    // several threads: a long stretch of the list lies in memory, and its
    // pieces are scanned on the threads at once.
    static constexpr int windowSize = 2 << 20;
    static constexpr char endMarker = static_cast<char>(0xFF);
    // The longest string token read by default; a longer one is a read
    // error, so that a file cannot make one string take all memory.
    static constexpr size_t defaultMaxStringBytes = size_t(1) << 26;

    // Bytes read from elsewhere than a stdio stream (an inflated stream):
    // read gives up to size bytes, 0 at the end or on failure.
    class Source {
    public:
        virtual ~Source() = default;
        virtual size_t read(char *buffer, size_t size) = 0;
    };

    QvInput();
    ~QvInput();
    QvInput(const QvInput &) = delete;
    QvInput &operator=(const QvInput &) = delete;

    // Sets the stream (the standard input until then) and restarts the line
    // count; called once, before any reading.
    void setFilePointer(FILE *newFile);
    // Reads from source (not owned) instead of the stream, from its start.
    void setSource(Source *newSource);
    void setMaxStringBytes(size_t bytes) { maxStringBytes = bytes; }
    // The threads that read long number lists, the caller's included (0: one
    // per hardware thread); one until set, and one in the result: the values,
    // line numbers and messages are the same for every count. The input
    // keeps a pool of its own; setThreadPool lends it one instead (not
    // owned, null for none). Threads start only for a list of hundreds of
    // KiB of text.
    void setThreads(unsigned threads);
    void setThreadPool(QvThreadPool *pool);
    FILE *getCurFile() const { return file; }
    // The bytes of the stream taken so far (those in the buffer not yet
    // read excluded): where the reading stands, whatever the buffering.
    long long getBytesConsumed() const {
        return streamBytes - (bufferCount > bufferPos ? bufferCount - bufferPos : 0) - aheadCount;
    }
    int eof() const { return endOfFile; }
    // Whether a limit ended the reading before the end of the stream.
    bool stopped() const { return stoppedEarly; }
    // The line count stops at the largest int (a file of billions of line
    // feeds); the count itself is wider and never overflows.
    int getLineNumber() const {
        return lineNumber < maxLineNumber ? static_cast<int>(lineNumber) : maxLineNumber;
    }
    float getVersion() const { return version; }
    // Whether checkHeader found a known header.
    int isHeaderValid() const { return headerValid; }

    // Lenient reading, off until set: fields, node types and enumeration
    // values the reader does not know are skipped and logged in the skip
    // log instead of refused. Set before reading.
    void setLenient(bool lenient);
    // The log of what was skipped; null when the reading is strict.
    QvSkipLog *getSkipLog() const { return skipLog.get(); }

    // Reads and checks the first line; posts "File does not have a valid
    // header string" when it is not a known header. Returns headerValid.
    int checkHeader();
    // The version when text begins with a known header ("#VRML V1.0 ascii":
    // 1.0, "#VRML V2.0 utf8": 2.0), else 0.
    static float isASCIIHeader(const char *text);

    // "\tOccurred at line %3d" with the current line.
    void getLocationString(QvString &location) const;

    // The file's DEF names. addReference replaces an earlier node of the
    // same name and names the node (when not null); the table does not own
    // or count the nodes.
    void addReference(const QvName &name, QvNode *node);
    QvNode *findReference(const QvName &name) const;

    // Character level; nothing is skipped. get yields 0 at the marker.
    int get(char &c) {
        if (pushbackIndex < 0 && bufferPos < bufferCount) {
            c = buffer[bufferPos++];
            return c != endMarker;
        }
        return getSlow(c);
    }
    // Undoes the last get of c (the marker is ignored). At most one
    // character may be put back after each get.
    void putBack(char c) {
        if (c == endMarker) return;
        if (pushbackIndex > 0)
            pushbackIndex--;
        else if (pushbackIndex < 0 && bufferPos > 0)
            bufferPos--;
    }
    // Makes text the pending pushed-back text, replacing any still pending.
    void putBack(const char *text);

    // Token level; each skips white space and comments first.
    // The next significant character. The common case, a character lying in
    // the buffer after blanks and line feeds, is taken inline; comments, the
    // end of a block, pushed-back text and the marker take readCharSlow.
    int read(char &c) {
        if (pushbackIndex < 0) {
            skipBlanksInBuffer();
            if (bufferPos < bufferCount) {
                const char next = buffer[bufferPos];
                if (next != '#' && next != endMarker && !isBlank(next)) {
                    bufferPos++;
                    c = next;
                    return 1;
                }
            }
        }
        return readCharSlow(c);
    }
    int read(short &s);
    int read(int &i);
    int read(long &l);
    int read(unsigned short &s);
    int read(unsigned int &i);
    int read(unsigned long &l);
    int read(float &f);
    int read(double &d);
    // An identifier when validIdent is nonzero (the empty name when none
    // follows, which always succeeds), otherwise a string token; interned.
    int read(QvName &name, int validIdent);
    // A quoted or bare string token.
    int read(QvString &s);

    // An integer for a field that holds low to high. One outside is a read
    // error naming the value (its text when it is beyond 64 bits) and the
    // line; the field keeps its value then. Integers wrapped silently into a
    // narrower field would change what the file says (an index 4294967296
    // taken for 0).
    int readBoundedInteger(long &value, long low, long high);
    int readBoundedUnsigned(unsigned long &value, unsigned long high);
    // The integer of an SFLong or an entry of an MFLong: as
    // readBoundedInteger, except that in a lenient read one outside is a
    // warning in the skip log and `value` keeps what it holds (the field's
    // default), the read going on.
    int readFieldInteger(long &value, long low, long high);

    // Counts one line; for readers that consume line feeds through get
    // themselves (skipping a node body).
    void countLine() { lineNumber++; }

    // The bulk reading of a number list's elements, for the list reader of
    // the numeric fields: long coordinate and index lists are nearly all
    // elements of the plain form "blanks value blanks ,", where the value is
    // one integer, one real, or that many reals separated by blanks. Reads
    // such elements straight from the buffer, at most room of them into
    // values, and consumes exactly the ones it returns (each through its
    // comma), counting their line feeds. It stops before the first element
    // of any other form (the closing bracket, a comment, a number the token
    // reads take character-wise, the end of the stream, pushed-back text),
    // which the caller then reads token by token, and before an integer
    // that does not fit an int (which readBoundedInteger then refuses). The
    // values are the ones read(long) and read(float) give.
    int readListElements(int *values, int room);
    int readListElements(long *values, int room);
    int readListElements(float *values, int room);
    int readListElements(float (*values)[2], int room);
    int readListElements(float (*values)[3], int room);

    // Room of the number texts, with their NUL. Longer numbers fail to read.
    static constexpr int numberTextSize = 32;
    // Characters of the block that a number scanned in the buffer must have
    // from its start on: the longest number text that is read, the
    // character after it and a few more.
    static constexpr int scanMargin = numberTextSize + 8;

private:
    int getSlow(char &c);
    int fillBuffer();
    // Reads up to size bytes of the stream into to, as many as it gives
    // before its end; counts them into streamBytes.
    size_t readStream(char *to, size_t size);
    // Reads the next stretch of the stream into the spare window, for the
    // window's next refill: run on a thread while the pieces of a round are
    // scanned, so that the read of the stream costs no time of its own.
    void readAhead();
    // Whether a round may read ahead meanwhile.
    bool mayReadAhead() const;
    // Moves the unread rest of the buffer to the start of the buffer, or of
    // the window when toWindow, and fills the room after it from the stream.
    // False (nothing changed) when the stream has nothing more to give.
    bool refillKeepingRest(bool toWindow);

    // White space as isspace classes it in the "C" locale.
    static bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    template <class Element>
    int readPlainElements(Element *values, int room);
    // Runs of plain elements are scanned on the threads when at least this
    // much of the list's text lies in the window and the caller has room
    // for this many values.
    static constexpr int parallelMinBytes = 256 << 10;
    static constexpr int parallelMinRoom = 1 << 14;
    static constexpr long long maxRoundBackoff = 64LL << 20;

    int readCharSlow(char &c);
    // Skips white space and comments. Blanks in the buffer followed by an
    // ordinary character there (the case between the numbers of a list)
    // are skipped inline; everything else takes skipWhiteSpaceSlow.
    void skipWhiteSpace() {
        if (pushbackIndex < 0) {
            skipBlanksInBuffer();
            if (bufferPos < bufferCount) {
                const char next = buffer[bufferPos];
                if (next != '#' && next != endMarker) return;
            }
        }
        skipWhiteSpaceSlow();
    }
    void skipWhiteSpaceSlow();
    // Skips white space lying in the buffer, counting line feeds; nothing
    // while pushed-back text is pending. A long run of blanks (a padded or
    // hostile file) goes on in skipBlankRun, eight at a time.
    void skipBlanksInBuffer() {
        if (pushbackIndex >= 0) return;
        int pos = bufferPos, lines = 0;
        const int end = bufferCount;
        while (pos < end && isBlank(buffer[pos])) {
            lines += buffer[pos] == '\n';
            pos++;
            if (pos - bufferPos == 64) pos = skipBlankRun(pos, lines);
        }
        bufferPos = pos;
        lineNumber += lines;
    }
    // Skips the blanks from pos on eight at a time while they are spaces or
    // line feeds; returns where it stopped.
    int skipBlankRun(int pos, int &lines) const;
    // Skips a comment's characters lying in the buffer up to its line feed
    // or the marker (neither consumed); nothing while pushed-back text is
    // pending.
    void skipCommentInBuffer();
    // The comment after its '#': its line feed counted, or the error at the
    // end of the stream.
    void skipComment();
    int readChar(char &c, char expected);
    // Ends the characters here: past a limit nothing more of the stream is
    // read (the recovery would only read on to its end).
    void stopReading();
    // Appends the characters of a quoted string lying in the buffer up to
    // the first one that needs a look ('"', '\\', a line feed, the marker).
    void appendQuotedRun(std::string &text);
    // Copy a digit run into buf, storing at most room characters; return the
    // length of the whole run (the caller refuses a run longer than room).
    int readDigits(char *buf, int room);
    int readHexDigits(char *buf, int room);
    template <bool (*inClass)(char)>
    int readRun(char *buf, int room);
    // Copies an unsigned integer's text into buf (room characters and a NUL).
    int readUnsignedIntegerString(char *buf, int room);
    int readInteger(long &l);
    // Fast path of readInteger / readReal over the buffer with the given
    // scan; 0 (nothing consumed) when the number needs the general reader.
    template <class Value>
    int readInBuffer(Value &value, const char *(*scan)(const char *, Value &));
    int readUnsignedInteger(unsigned long &l);
    // Keeps the text of an integer that reads as its type's limit.
    void noteSaturation(const char *text, bool atLimit);
    // Posts the error for an integer outside its field's range: the one
    // place that decides what such an integer costs the read.
    void refuseInteger(const char *shown, const char *range);
    int readReal(double &d);
    // The narrower integer reads: the long (or unsigned long) read after
    // white space, of which the target type keeps the low bits.
    template <class Narrow>
    int readNarrowSigned(Narrow &value);
    template <class Narrow>
    int readNarrowUnsigned(Narrow &value);

    // The text of the last integer read character-wise, kept for the
    // message when it saturated (beyond 64 bits).
    char saturatedText[numberTextSize];
    bool saturated = false;

    static constexpr int maxLineNumber = 0x7fffffff;
    size_t maxStringBytes = defaultMaxStringBytes;
    bool stoppedEarly = false;

    FILE *file;
    Source *source = nullptr;
    long long lineNumber;
    float version;
    int headerValid;
    QvDict references;
    QvString pushback;
    int pushbackIndex;
    // The buffer in use, block or window: the bytes read, then a NUL: a run
    // of digits or blanks scanned in the buffer ends there at the latest, so
    // those scans need no test of the end per character.
    char *buffer;
    int bufferCapacity = bufferSize;
    int bufferPos;
    int bufferCount;
    int endOfFile;
    // The stream gave its last byte to a refill.
    bool streamDrained = false;
    long long streamBytes = 0;
    char block[bufferSize + 1];
    // The window, and the spare one that the next stretch of the stream is
    // read ahead into: each of windowFront + windowSize + 1 bytes, the
    // stretch at windowFront, so that the rest of the window (less than
    // windowFront) fits before it when the two change places.
    static constexpr int windowFront = 4096;
    std::unique_ptr<char[]> window, spare;
    int aheadCount = 0;  // bytes read ahead at spare + windowFront
    // The threads for long lists and what their reading keeps from one
    // round of pieces to the next.
    std::unique_ptr<QvThreadPool> ownThreadPool;
    std::unique_ptr<QvListRounds> listRounds;
    // No round starts before this byte of the stream: the sequential
    // stretch that follows a round that ended early (see readPlainElements).
    long long roundsFrom = 0;
    long long roundBackoff = 0;
    std::unique_ptr<QvSkipLog> skipLog;
};

// Posts one read error through the message sink (QvMessageSink.h):
// "VRML read error: <message>\n<location>\n", the location being the input's
// "\tOccurred at line %3d" or empty without an input. Overlong messages are
// truncated. Reading is not stopped.
void QvPostReadError(QvInput *in, const char *format, ...) __attribute__((format(printf, 2, 3)));

#endif
