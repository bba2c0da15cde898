#include "quality/informationwindows.h"

#include "ui/common/proportionallayout.h"

#include <QLabel>
#include <QTextEdit>
#include <QTextBrowser>

namespace varnok::ui {

namespace {

const char DevelopmentLog[] = R"(序

相同的行为，常常只会得到相同的结果。但人，总期望用相同的行为，得到不同的结果。因此，只有更加努力，才能成就更好的未来。致：和我一样在奋斗的人。

本工具专为小型企业而写，从接单、排单、生产日报到入库出库，把每天在纸上和表格里重复的工作收拢到一处。本工具以订单号和产品型号作为主线，他们是唯一的。所有的排单、日报、入库和出库都挂在这两条主线上，查一个订单，就能看到它走到了哪一步。

2017-8-18 1.搭建基础框架，建立数据库连接。 2.完成登录与注册用户。
2017-8-19 1.增加员工信息的读，写，查。 2.基础数据增加成型单价信息。
2017-8-22 1.增加设备信息与设备维修记录。 2.主窗口增加功能导航。
2017-8-26 1.增加产品基础数据的型号生成规则。 2.增加产品条码显示。
2017-9-2 1.增加生产订单，自动计算预计生产与完成日期。 2.订单可按客户与型号查询。
2017-9-9 1.增加成型排单，按标准产能排七天计划。 2.增加拆边排单与检查排单。
2017-9-17 1.增加成型日报，自动计算不良率与工资。 2.日报保存后自动扣减订单余数。
2017-9-22 1.增加拆边日报与检查日报。 2.日报可导出为表格。
2017-9-30 1.增加成品入库与出库，自动更新成品库存。 2.入库日报分页显示。
2017-10-4 1.增加库存预警，主窗口标题显示预警数量。 2.增加成品库存查询与模糊搜索。
2017-10-9 1.增加订单进度图表与日报分析图表。 2.增加打印预览与打印设置。
2017-10-15 1.增加5S评比。 2.增加BUG提交。 3.增加模具信息。
2017-10-20 1.增加人员异动与请假旷工记录。 2.增加成品变更记录。
2017-10-24 1.报警功能增加一个图片。
)";

const char Instructions[] = R"(<h2>操作说明</h2>
<p>本工具以<b>订单号</b>和<b>产品型号</b>为主线。日常工作按下面的顺序进行，数据之间会自动关联。</p>
<h3>一、准备基础数据</h3>
<ol>
<li>【公司信息】填写公司名称、地址和联系人，公司名称会显示在主窗口标题上。</li>
<li>【员工信息】登记员工的部门、职位和岗位；排单和日报里的作业员、录入员从这里选择。</li>
<li>【设备信息】登记机台（如 1号机）；【模具信息】登记模具及其生产型号。</li>
<li>【产品信息】填写产品资料：输入型号核心和本厂料号后按"查"生成产品型号，保存时自动算出每模料重、硬度、成型产能和每班用料。</li>
</ol>
<h3>二、接单与排单</h3>
<ol>
<li>【生产订单】选择产品型号并输入订单数量，系统按库存和产能算出剩余单数与预计完成日期。</li>
<li>【成型排单】【拆边排单】【检查排单】选择订单和机台，生成七天的生产计划。</li>
</ol>
<h3>三、每天的日报</h3>
<ol>
<li>【成型日报】【拆边日报】【检查日报】每班填写一次：选择订单号，输入班次、起止时间、模数和不良数，双击模数框自动计算。</li>
<li>保存日报后，订单的剩余数量会自动减少，剩余不足一件时订单标记为完成。</li>
</ol>
<h3>四、入库与出库</h3>
<ol>
<li>【入库日报】【出库日报】登记成品的入库和出库，产品的成品库存随之更新。</li>
<li>库存低于预警低或高于预警高的产品会出现在主窗口左下角和【库存预警】里。</li>
</ol>
<h3>五、小提示</h3>
<ul>
<li>在列表中单击一行即进入修改状态，改完按"修改数据"保存；选"增加数据"回到新增状态。</li>
<li>日历上浅蓝色的日子有排单计划，双击日期可查看详情。</li>
<li>发现程序问题，请在【BUG提交】中登记，写清楚所在窗口和操作步骤。</li>
</ul>
)";

const char *const PenaltyRules[] = {
    "警告10分 小过50分 大过100分 除名150-300分",
    "1.迟到30分钟以下的警告一次",
    "2.迟到30分钟以上的按旷工2H计算，计大过一次，扣三倍工资",
    "3.连续旷工2天或一个月累计旷工3天者，按自动离职处理，\n\n工厂不发放工资。",
    "4.上班玩手机者警告一次",
    "5.不服从管理者警告一次",
    "6.串岗者警告一次",
    "7.超模1-5模者警告一次，并扣除超模模数",
    "8.超模6-10模者警告二次，并扣除超模模数",
    "9.超模11模者记大过一次，并扣除超模模数",
};

void setUpWindow(QWidget *window, const char *objectName, const QString &title, QSize size)
{
    window->setObjectName(QString::fromUtf8(objectName));
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(size);
}

}  // namespace

DevelopmentLogWindow::DevelopmentLogWindow(QWidget *parent) : QWidget(parent)
{
    setUpWindow(this, "DevelopmentLogWindow", QStringLiteral("窗口开发日志"), QSize(933, 535));
    auto *log = new QTextEdit(this);
    log->setObjectName(QStringLiteral("编辑框1"));
    log->setGeometry(0, 0, 933, 535);
    log->setReadOnly(true);
    log->setPlainText(QString::fromUtf8(DevelopmentLog));
    log->document()->setDocumentMargin(16);
    // The heading "序" centred above the preface.
    QTextCursor cursor(log->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat heading;
    heading.setFontPointSize(16);
    heading.setFontWeight(QFont::Bold);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(heading);
    attachProportionalLayout(this);
}

InstructionsWindow::InstructionsWindow(QWidget *parent) : QWidget(parent)
{
    setUpWindow(this, "InstructionsWindow", QStringLiteral("操作说明"), QSize(933, 535));
    auto *guide = new QTextBrowser(this);
    guide->setObjectName(QStringLiteral("操作说明内容"));
    guide->setGeometry(0, 0, 933, 535);
    guide->setHtml(QString::fromUtf8(Instructions));
    attachProportionalLayout(this);
}

PenaltyRulesWindow::PenaltyRulesWindow(QWidget *parent) : QWidget(parent)
{
    setUpWindow(this, "PenaltyRulesWindow", QStringLiteral("处罚说明"), QSize(933, 535));
    int top = 24;
    for (int i = 0; i < 10; ++i) {
        auto *label = new QLabel(QString::fromUtf8(PenaltyRules[i]), this);
        label->setObjectName(QStringLiteral("透明标签%1").arg(i + 1));
        label->setAttribute(Qt::WA_TranslucentBackground);
        QFont font = label->font();
        font.setPointSize(i == 0 ? 14 : 12);
        font.setBold(i == 0);
        label->setFont(font);
        const int height = i == 3 ? 78 : 36;
        label->setGeometry(48, top, 840, height);
        top += height + 10;
    }
    attachProportionalLayout(this);
}

AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent)
{
    setUpWindow(this, "AboutWindow", QStringLiteral("关于我们"), QSize(661, 186));
    auto *about = new QLabel(this);
    about->setObjectName(QStringLiteral("透明标签1"));
    about->setAttribute(Qt::WA_TranslucentBackground);
    about->setWordWrap(true);
    about->setGeometry(32, 24, 597, 138);
    about->setText(QStringLiteral(
        "这是一个新生力的工具，可以完全按照你的想法而开发出各种功能，我们的口号是：只有想不到的，没有做不到的！\n\n"
        "联系作者：Varnok开发组  邮箱 dev@varnok.cn"));
    QFont font = about->font();
    font.setPointSize(12);
    about->setFont(font);
    attachProportionalLayout(this);
}

}  // namespace varnok::ui
