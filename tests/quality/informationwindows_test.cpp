#include "quality/informationwindows.h"

#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace varnok::ui;

TEST(InformationWindows, TitlesSizesAndTexts)
{
    struct Case {
        QWidget *window;
        const char *title;
        QSize size;
    } cases[] = {
        {new DevelopmentLogWindow, "窗口开发日志", {933, 535}},
        {new InstructionsWindow, "操作说明", {933, 535}},
        {new PenaltyRulesWindow, "处罚说明", {933, 535}},
        {new AboutWindow, "关于我们", {661, 186}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<QWidget> window(c.window);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->size(), c.size);
    }

    DevelopmentLogWindow log;
    const QString text = log.findChild<QTextEdit *>(QStringLiteral("编辑框1"))->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("序")));
    EXPECT_TRUE(text.contains(QStringLiteral("本工具以订单号和产品型号作为主线，他们是唯一的。")));
    EXPECT_TRUE(text.contains(QStringLiteral("2017-8-19 1.增加员工信息的读，写，查。 2.基础数据增加成型单价信息。")));
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("2017-10-24 1.报警功能增加一个图片。")));

    PenaltyRulesWindow rules;
    const QList<QLabel *> labels = rules.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 10);
    EXPECT_EQ(labels.first()->text(), QStringLiteral("警告10分 小过50分 大过100分 除名150-300分"));
    EXPECT_TRUE(labels[3]->text().endsWith(QStringLiteral("工厂不发放工资。")));

    AboutWindow about;
    EXPECT_TRUE(about.findChild<QLabel *>()->text().startsWith(QStringLiteral("这是一个新生力的工具")));
}

TEST(InformationWindows, KeepTheirProportionsWhenResized)
{
    PenaltyRulesWindow rules;
    rules.show();
    QLabel *first = rules.findChildren<QLabel *>().first();
    const QRect before = first->geometry();
    rules.resize(933 * 2, 535);
    EXPECT_EQ(first->x(), before.x() * 2);
    EXPECT_EQ(first->width(), before.width() * 2);
}
