#ifndef QV_PARSER_CLEANUP_H
#define QV_PARSER_CLEANUP_H

// One static instance frees the parser's process-wide tables (the name
// table and the node name dictionary) when the library is unloaded.
class QvParserCleanup {
public:
    QvParserCleanup() = default;
    ~QvParserCleanup();

    // What the destructor does; callable directly (tests), while no other
    // thread uses the parser.
    static void releaseAll();
};

#endif
