// The arguments of the render command.

#include <gtest/gtest.h>

#include "ZylRenderOptions.h"

#include <vector>

namespace {

// Argument lists go straight to the option parser, and the tests check the resulting fields or the
// exact error text. The list starts with the first real argument, without a program name, and may
// be empty. An outcome other than Parsed counts as a refusal, with the reason left in error. Each
// parse gets a fresh options object, so values and "given twice" checks do not carry over from one
// list to the next.
bool Parse(std::vector<const char *> args, ZylRenderOptions &options, std::string &error) {
    return options.Parse(int(args.size()), args.data(), error) == ZylOptionParser::Outcome::Parsed;
}

TEST(RenderOptions, DefaultsAndEveryOptionInAnyPlace) {
    ZylRenderOptions plain;
    std::string error;
    ASSERT_TRUE(Parse({"in.wrl", "out.png"}, plain, error)) << error;
    EXPECT_EQ("in.wrl", plain.input);
    EXPECT_EQ("out.png", plain.output);
    EXPECT_EQ(ZylRenderView::Iso, plain.view);
    EXPECT_EQ(800, plain.settings.width);
    EXPECT_EQ(600, plain.settings.height);
    EXPECT_EQ(255, plain.settings.background[1]);
    EXPECT_FALSE(plain.settings.edges);
    EXPECT_EQ(ZylRenderUp::Y, plain.up);
    EXPECT_EQ(2, plain.settings.samples);

    // The two file names stand among the options here. The first argument that is neither an
    // option nor an option's value is the input, the second the output.
    ZylRenderOptions all;
    ASSERT_TRUE(Parse({"--edges", "in.wrl", "--size", "64x48", "out.png", "--view", "top",
                       "--background", "1A2b3C", "--up", "z", "--aa", "4"},
                      all, error))
        << error;
    EXPECT_EQ("in.wrl", all.input);
    EXPECT_EQ("out.png", all.output);
    EXPECT_EQ(ZylRenderView::Top, all.view);
    EXPECT_EQ(64, all.settings.width);
    EXPECT_EQ(48, all.settings.height);
    // The digits are read in pairs as red, green and blue, and upper and lower case may be mixed:
    // 1A, 2b and 3C give 26, 43 and 60.
    EXPECT_EQ(0x1A, all.settings.background[0]);
    EXPECT_EQ(0x2B, all.settings.background[1]);
    EXPECT_EQ(0x3C, all.settings.background[2]);
    EXPECT_TRUE(all.settings.edges);
    EXPECT_EQ(ZylRenderUp::Z, all.up);
    EXPECT_EQ(4, all.settings.samples);
    // Covers the lowest sample count, the highest being 4 above, and shows that a default such as
    // y may also be given explicitly.
    ZylRenderOptions single;
    ASSERT_TRUE(Parse({"in.wrl", "out.png", "--aa", "1", "--up", "y"}, single, error)) << error;
    EXPECT_EQ(1, single.settings.samples);
    EXPECT_EQ(ZylRenderUp::Y, single.up);
}

TEST(RenderOptions, RefusedArgumentsSayWhy) {
    struct Case {
        std::vector<const char *> args;
        const char *message;
    };
    // The rows sit just past the limits of what is accepted. With no arguments the missing input
    // is reported before the missing output. The size 0x10 is a width of 0 and a height of 10, not
    // a hexadecimal number, and 8193 is one over the maximum. An upper-case Z is refused although
    // the background digits accept both cases. The value 22 starts with a valid digit, so the
    // parser must look at the whole text.
    const Case cases[] = {
        {{}, "no input file given"},
        {{"in.wrl"}, "no output file given"},
        {{"in.wrl", "out.png", "more"}, "unexpected argument \"more\""},
        {{"in.wrl", "out.png", "--fast"}, "unknown option \"--fast\""},
        {{"in.wrl", "out.png", "--size"}, "--size needs a value"},
        {{"in.wrl", "out.png", "--edges", "--edges"}, "--edges given twice"},
        {{"in.wrl", "out.png", "--size", "0x10"},
         "--size wants WIDTHxHEIGHT, each 1 to 8192, not \"0x10\""},
        {{"in.wrl", "out.png", "--size", "8193x10"},
         "--size wants WIDTHxHEIGHT, each 1 to 8192, not \"8193x10\""},
        {{"in.wrl", "out.png", "--size", "-4x10"},
         "--size wants WIDTHxHEIGHT, each 1 to 8192, not \"-4x10\""},
        {{"in.wrl", "out.png", "--size", "640"},
         "--size wants WIDTHxHEIGHT, each 1 to 8192, not \"640\""},
        {{"in.wrl", "out.png", "--view", "side"},
         "--view wants iso, front, back, left, right, top, bottom or file, not \"side\""},
        {{"in.wrl", "out.png", "--background", "FFF"},
         "--background wants six hexadecimal digits RRGGBB, not \"FFF\""},
        {{"in.wrl", "out.png", "--background", "GG0000"},
         "--background wants six hexadecimal digits RRGGBB, not \"GG0000\""},
        {{"in.wrl", "out.png", "--up", "x"}, "--up wants y or z, not \"x\""},
        {{"in.wrl", "out.png", "--up", "Z"}, "--up wants y or z, not \"Z\""},
        {{"in.wrl", "out.png", "--aa", "0"}, "--aa wants 1 to 4, not \"0\""},
        {{"in.wrl", "out.png", "--aa", "5"}, "--aa wants 1 to 4, not \"5\""},
        {{"in.wrl", "out.png", "--aa", "22"}, "--aa wants 1 to 4, not \"22\""},
    };
    for (const Case &c : cases) {
        ZylRenderOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.message;
        // The whole message is compared, quoted argument included, so a change of wording in the
        // parser must be repeated in the table.
        EXPECT_EQ(c.message, error);
    }
}

TEST(RenderOptions, EveryViewNameIsKnown) {
    // A view added to the parser needs a row here, and its name also belongs in the --view message
    // expected above.
    const std::pair<const char *, ZylRenderView> names[] = {
        {"iso", ZylRenderView::Iso},       {"front", ZylRenderView::Front},
        {"back", ZylRenderView::Back},     {"left", ZylRenderView::Left},
        {"right", ZylRenderView::Right},   {"top", ZylRenderView::Top},
        {"bottom", ZylRenderView::Bottom}, {"file", ZylRenderView::File}};
    for (const auto &[name, view] : names) {
        ZylRenderOptions options;
        std::string error;
        // Both file names are required for a successful parse, so short ones fill their places.
        ASSERT_TRUE(Parse({"a", "b", "--view", name}, options, error)) << name;
        EXPECT_EQ(view, options.view) << name;
    }
}

}  // namespace
