#include "client/gameconst.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/win/gbk.h"

namespace {

// The texts as the player reads them; the tables must hold their GBK bytes.
const char* const kLevelTitles[] = {
    "菜鸟魔法学徒", "魔法学徒",   "初级魔法师", "中级魔法师", "高级魔法师",
    "初级魔导师",   "中级魔导师", "高级魔导师", "特级魔导师", "初级圣言者",
    "中级圣言者",   "高级圣言者", "顶级圣言者", "祭司",       "大祭司",
    "魔王",         "大魔王",     "魔神",       "大魔神",     "不败魔圣",
};
const char* const kItemTips[] = {
    "【-5%%】使玩家减少 5%% 的游戏进度", "【-2%%】使玩家减少 2%% 的游戏进度",
    "【-1%%】使玩家减少 1%% 的游戏进度", "【+1%%】使玩家增加 1%% 的游戏进度",
    "【+2%%】使玩家增加 2%% 的游戏进度", "【+5%%】使玩家增加 5%% 的游戏进度",
    "【提示】提示可以消除的3个同类图案", "【禁止】令相应玩家进入静止状态5秒",
    "【同类消除】消除所有同一类图案",    "【炸弹】十字消除5个相连图案",
};
const char* const kMessageTips[] = {
    "          没有可消除的动物",
    "           小动物生气了",
    "    CMD_S_ERROR_ERASED : 消图错误",
    "    ＼⊙▽⊙ 网速不给力 (◎o◎)／",
    "",
};
const char* const kAnimalSounds[] = {
    "xiong.mp3", "gou.mp3", "tu.mp3", "zhu.mp3", "niao.mp3", "kl.mp3", "hou.mp3",
};

std::string Text(const CString& s) {
    return s.str();
}
std::string Text(const std::string& s) {
    return s;
}

// Every byte of every entry, against the texts converted to GBK.
template <class T, std::size_t N>
void ExpectTable(const char* name, const T (&table)[N], const char* const (&texts)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(std::string(name) + "[" + std::to_string(i) + "] \"" + texts[i] + "\"");
        const std::string expected = win::Utf8ToGbk(texts[i]);
        EXPECT_EQ(expected.find('?'), std::string::npos) << "GBK cannot hold the text";
        EXPECT_EQ(Text(table[i]), expected);
    }
}

std::vector<int> Bytes(const std::string& s, std::size_t from, std::size_t count) {
    std::vector<int> out;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i)
        out.push_back(static_cast<unsigned char>(s[i]));
    return out;
}

TEST(GameConstTest, EveryTextHoldsItsGbkBytes) {
    ExpectTable("g_LevelTitles", g_LevelTitles, kLevelTitles);
    ExpectTable("g_ItemTips", g_ItemTips, kItemTips);
    ExpectTable("g_MessageTips", g_MessageTips, kMessageTips);
    ExpectTable("g_AnimalSounds", g_AnimalSounds, kAnimalSounds);
}

// Raw code points, so a converter that went wrong both here and in the
// tables cannot pass the test above alone.
TEST(GameConstTest, RawGbkBytesOfMarksAndBlanks) {
    // "菜" B2CB and "不败魔圣".
    EXPECT_EQ(Bytes(g_LevelTitles[0].str(), 0, 2), (std::vector<int>{0xB2, 0xCB}));
    EXPECT_EQ(Bytes(g_LevelTitles[19].str(), 0, 8),
              (std::vector<int>{0xB2, 0xBB, 0xB0, 0xDC, 0xC4, 0xA7, 0xCA, 0xA5}));
    EXPECT_EQ(g_LevelTitles[19].GetLength(), 8);

    // "【-5%%】": full-width brackets around both percent signs, kept doubled.
    const std::string& sub5 = g_ItemTips[0];
    EXPECT_EQ(Bytes(sub5, 0, 8), (std::vector<int>{0xA1, 0xBE, '-', '5', '%', '%', 0xA1, 0xBF}));
    EXPECT_EQ(sub5.size(), 33u);
    EXPECT_EQ(sub5.substr(18, 5), " 5%% ") << "blanks around the second 5%%";

    // Leading blanks of the message tips, and tip 3's full-width slashes.
    const std::size_t blanks[] = {10, 11, 4, 4, 0};
    for (std::size_t i = 0; i < std::size(blanks); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_MessageTips[i].find_first_not_of(' '), i == 4 ? std::string::npos : blanks[i]);
    }
    const std::string& slow = g_MessageTips[3];
    EXPECT_EQ(Bytes(slow, 4, 8),
              (std::vector<int>{0xA3, 0xDC, 0xA1, 0xD1, 0xA8, 0x8C, 0xA1, 0xD1}));  // ＼⊙▽⊙
    EXPECT_EQ(Bytes(slow, slow.size() - 8, 8),
              (std::vector<int>{0xA1, 0xF2, 'o', 0xA1, 0xF2, ')', 0xA3, 0xAF}));  // ◎o◎)／
    EXPECT_TRUE(g_MessageTips[4].empty());
}

}  // namespace
