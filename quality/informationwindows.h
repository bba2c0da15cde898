#pragma once

#include <QWidget>

namespace varnok::ui {

// "窗口开发日志": the development log.
class DevelopmentLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit DevelopmentLogWindow(QWidget *parent = nullptr);
};

// "操作说明": a short guide to the daily work with the program.
class InstructionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit InstructionsWindow(QWidget *parent = nullptr);
};

// "处罚说明": the plant's penalty rules.
class PenaltyRulesWindow : public QWidget {
    Q_OBJECT
public:
    explicit PenaltyRulesWindow(QWidget *parent = nullptr);
};

// "关于我们"
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
};

}  // namespace varnok::ui
