/*
 * Checks the success and failure notice windows built from an app::Interaction::Notice. It covers
 * which labels and button carry which text, the base sizes, how the boxes grow for long text, that
 * only the confirm button closes them, and that they can be dragged from any point of their
 * surface. textOf looks a control up by object name, first as a label and then as a button, so a
 * missing control shows up as a readable mismatch instead of a crash.
 */
#include "ui/common/noticeboxes.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnok::ui;
using Notice = varnok::app::Interaction::Notice;

namespace {
QString textOf(const QWidget &box, const char *name)
{
    if (auto *label = box.findChild<QLabel *>(QString::fromUtf8(name)))
        return label->text();
    if (auto *button = box.findChild<QPushButton *>(QString::fromUtf8(name)))
        return button->text();
    return QStringLiteral("<missing>");
}
}  // namespace

TEST(NoticeBoxes, ShowTheirTextsInTheNamedControls)
{
    // The Notice fields are kind, title, main text, second text, button text and a final number
    // not checked here; an empty button text gives the default caption, as the failure box's 确认
    // shows.
    SuccessNoticeWindow success({Notice::Kind::Success, QStringLiteral("成功提示"), QStringLiteral("注册用户成功!"),
                                 QString(), QStringLiteral("知道了"), 2});
    // The base sizes with short text: 464 by 207 for success, 400 by 160 for failure.
    EXPECT_EQ(success.size(), QSize(464, 207));
    EXPECT_EQ(textOf(success, "信息框标题"), QStringLiteral("成功提示"));
    EXPECT_EQ(textOf(success, "主要信息"), QStringLiteral("注册用户成功!"));
    EXPECT_EQ(textOf(success, "辅助信息"), QString());
    EXPECT_EQ(textOf(success, "确认按钮"), QStringLiteral("知道了"));
    // The success icon label must hold a pixmap.
    EXPECT_FALSE(success.findChild<QLabel *>(QStringLiteral("信息框图标"))->pixmap().isNull());

    FailureNoticeWindow failure({Notice::Kind::Failure, QStringLiteral("失败提示"),
                                 QStringLiteral("输入的账号或密码有误会!"), QString(), QString(), 1});
    EXPECT_EQ(failure.size(), QSize(400, 160));
    EXPECT_EQ(textOf(failure, "确认按钮"), QStringLiteral("确认"));
    // The success box has a 辅助信息 label even when its text is empty, but the failure box has none
    // at all.
    EXPECT_EQ(failure.findChild<QLabel *>(QStringLiteral("辅助信息")), nullptr);
    EXPECT_TRUE(failure.windowFlags() & Qt::FramelessWindowHint);
}

// A long message is shown whole: the box grows downwards, the button stays below the text.
TEST(NoticeBoxes, GrowForALongMessage)
{
    // Repeated three times so that the text wraps over many lines at the failure box's fixed
    // width.
    const QString longMessage = QStringLiteral("2026年12月的工资已确认，不能再保存、修改或删除该月的日报和扣补款。"
                                               "如需更改，请管理员先取消确认。")
                                    .repeated(3);
    FailureNoticeWindow failure({Notice::Kind::Failure, QStringLiteral("失败提示"), longMessage, QString(), QString(), 1});
    SuccessNoticeWindow success({Notice::Kind::Success, QStringLiteral("成功提示"), longMessage,
                                 QStringLiteral("备份完成: clone_20261214_112720.sql.gz, 33 张表, 87 行, 12014 字节"),
                                 QString(), 2});
    // Both boxes get the same checks; the second-text checks run only where that label exists,
    // which here is the success box.
    for (const NoticeWindow *box : {static_cast<const NoticeWindow *>(&failure), static_cast<const NoticeWindow *>(&success)}) {
        auto *message = box->findChild<QLabel *>(QStringLiteral("主要信息"));
        const QRect shown = message->geometry();
        // The label is at least as tall as its wrapped text needs at its width, so no line is cut
        // off.
        EXPECT_GE(shown.height(), message->heightForWidth(shown.width())) << box->objectName().toStdString();
        EXPECT_GE(box->findChild<QPushButton *>(QStringLiteral("确认按钮"))->y(), shown.bottom());
        // The button's bottom edge is the box's last pixel row, so the box grew to hold it rather
        // than pushing it out.
        EXPECT_EQ(box->findChild<QPushButton *>(QStringLiteral("确认按钮"))->geometry().bottom(), box->height() - 1);
        if (auto *second = box->findChild<QLabel *>(QStringLiteral("辅助信息"))) {
            EXPECT_GT(second->y(), shown.bottom());
            EXPECT_GE(second->height(), second->heightForWidth(second->width()));
            EXPECT_GE(box->findChild<QPushButton *>(QStringLiteral("确认按钮"))->y(), second->geometry().bottom());
        }
    }
    // The failure box grows only in height; its width stays at 400.
    EXPECT_GT(failure.height(), 160);
    EXPECT_EQ(failure.width(), 400);
}

TEST(NoticeBoxes, OnlyTheButtonClosesThem)
{
    FailureNoticeWindow box(
        {Notice::Kind::Failure, QStringLiteral("失败提示"), QStringLiteral("删除失败!"), QString(), QString(), 1});
    box.show();
    ASSERT_TRUE(box.isVisible());
    // close() returns false because the close event is refused; Escape below is ignored in the
    // same way.
    EXPECT_FALSE(box.close());  // what Alt+F4 asks for
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.confirmed());

    QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("确认按钮")), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(box.confirmed());
}

TEST(NoticeBoxes, AreDraggedByTheirSurface)
{
    SuccessNoticeWindow box({Notice::Kind::Success, QStringLiteral("成功提示"), QStringLiteral("添加数据成功!"),
                             QStringLiteral("赶快查看一下吧！"), QStringLiteral("知道了"), 2});
    box.move(100, 100);
    box.show();
    const QPoint before = box.pos();
    // The press at (200, 100) and the move to (260, 130) are 60 right and 30 down, and the box
    // must move by exactly that offset. The move is sent as a QMouseEvent with the left button
    // held, so the box treats it as a drag.
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(260, 130), box.mapToGlobal(QPointF(260, 130)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(260, 130));
    EXPECT_EQ(box.pos(), before + QPoint(60, 30));
}
