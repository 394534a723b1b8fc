/*
 * Charts the quantities of a period as bars or a pie, or in cash mode hands the period to a report
 * screen. Button3Click is the centre: the month arrows and leaving the item field both end in it.
 * It fills m_pontos, and desenhar draws from that list alone, so changing the kind of chart needs
 * no new query. The bounds and item of the last query are kept apart from the fields, so the tally
 * prints what was consulted even if the fields were edited since.
 */
#include "registers/forms/TF_ConsultaRelColeta.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/widgets/Chart.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"
#include "registers/rentals/Coleta.h"
#include "registers/rentals/ConsultasDaLocacao.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_ConsultaRelColeta::TF_ConsultaRelColeta(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"TF_ConsultaRelColeta"_s);
    // The menu names the mode it opens ("Consultar caixa", "Consultar estoque").
    setWindowTitle(u"Consultar Relatórios da Coleta"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *periodo = new QHBoxLayout;
    auto *teclas = new TeclasDoCadastro(this);
    periodo->addWidget(new QLabel(u"Período:"_s, this));
    ini = CaixaDoCadastro(this, "ini", 10);
    fim = CaixaDoCadastro(this, "fim", 10);
    for (QLineEdit *e : {ini, fim}) {
        // With this mask an untouched field reads as "//", not as an empty string, so isEmpty()
        // cannot tell that no date was typed.
        e->setInputMask(u"99/99/9999"_s);
        teclas->Avancar(e);
    }
    periodo->addWidget(ini);
    periodo->addWidget(new QLabel(u"e"_s, this));
    periodo->addWidget(fim);
    SpeedButton3 = BotaoDaBarra(this, periodo, "SpeedButton3", u"<"_s);
    SpeedButton2 = BotaoDaBarra(this, periodo, "SpeedButton2", u">"_s);
    Button3 = BotaoDaBarra(this, periodo, "Button3", u"Consultar"_s);
    raiz->addLayout(periodo);
    auto *item = new QHBoxLayout;
    item->addWidget(new QLabel(u"Item:"_s, this));
    Edit1 = CaixaDoCadastro(this, "Edit1", 20);
    teclas->SomenteNumeros(Edit1);
    teclas->Avancar(Edit1);
    item->addWidget(Edit1);
    SpeedButton5 = BotaoDaBarra(this, item, "SpeedButton5", u"F2"_s);
    SpeedButton5->setToolTip(u"Pesquisar F2"_s);
    // F4 anywhere on the screen goes to the item code.
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, Edit1,
            [this] { Edit1->setFocus(); });
    lbitem = new QLabel(this);
    lbitem->setObjectName(u"lbitem"_s);
    item->addWidget(lbitem, 1);
    raiz->addLayout(item);
    m_vista = report::criarVistaDeGrafico(this, u"Chart4"_s, Chart4);
    m_vista->setMinimumSize(480, 320);
    raiz->addWidget(m_vista, 1);
    auto *barra = new QHBoxLayout;
    Button1 = BotaoDaBarra(this, barra, "Button1", u"&Fechar"_s);
    Button2 = BotaoDaBarra(this, barra, "Button2", u"Estoque"_s);
    Button4 = BotaoDaBarra(this, barra, "Button4", u"Pizza"_s);
    raiz->addLayout(barra);
    // An empty result means that nothing was picked. Setting the text does not emit
    // editingFinished, so the item is looked up only when the field, which gets the focus here, is
    // left or confirmed.
    const auto pesquisar = [this] {
        const QString v = ConsultarCodigoNaTabela(m_contexto, u"t_itens"_s,
                                                  {u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s, u"cod_do_fab"_s},
                                                  {u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s, u"CódigoNF"_s},
                                                  u"cditem"_s);
        if (!v.isEmpty()) {
            Edit1->setText(v);
            Edit1->setFocus();
        }
    };
    teclas->AoF2(Edit1, pesquisar);
    // Enter goes past the month arrows and the "F2" button, as the mouse's.
    ui::TeclasDaTela::de(this).enterPassa({SpeedButton3, SpeedButton2, SpeedButton5});
    connect(SpeedButton5, &QPushButton::clicked, this, pesquisar);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &TF_ConsultaRelColeta::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TF_ConsultaRelColeta::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TF_ConsultaRelColeta::Button4Click);
    // SpeedButton2 is the ">" button and SpeedButton3 the "<" one, the reverse of their order on
    // the screen.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { MudarMes(1); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { MudarMes(-1); });
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_ConsultaRelColeta::Edit1Exit);
}

TF_ConsultaRelColeta::~TF_ConsultaRelColeta()
{
    // The child widgets still exist here. The base destructors delete them later, when this
    // class's own members are already gone and its handlers must not run.
    DesligarDoFormulario(this);
}

// Only a "Tag" property of 1 means cash mode; an unset one converts to 0 and so gives stock mode.
// It is read at each call, but the caption of Button2 is set at the first showing, so the opener
// has to set Tag before that.
int TF_ConsultaRelColeta::modo() const
{
    return property("Tag").toInt() == 1 ? 1 : 2;
}

void TF_ConsultaRelColeta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrado)
        return;
    // Showing the dialog again must not put today over a period the user has chosen.
    m_mostrado = true;
    m_vista->setEnabled(false);
    m_vista->hide();
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fim->setText(hoje);
    Button2->setText(modo() == 1 ? u"Caixa"_s : u"Estoque"_s);
}

// Creates the report screen by its registered name and calls the method by its text name, so the
// method has to be known to Qt's meta-object system with exactly these argument types. If it is
// not found, ok stays false. The screen is destroyed on return, so the call is direct and its work
// has to end within it.
bool TF_ConsultaRelColeta::servico(const char *metodo, const QString &a, const QString &b, const QString &c)
{
    std::unique_ptr<QWidget> rel(m_contexto.Telas().criar(u"TF_RelColeta"_s, m_contexto, this));
    if (!rel) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(windowTitle()));
        return false;
    }
    bool ok = false;
    // The default for c is a null string, which picks the two-argument form. An empty but non-null
    // string would pick the three-argument one.
    if (c.isNull())
        QMetaObject::invokeMethod(rel.get(), metodo, Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(QString, a),
                                  Q_ARG(QString, b));
    else
        QMetaObject::invokeMethod(rel.get(), metodo, Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(QString, a),
                                  Q_ARG(QString, b), Q_ARG(QString, c));
    return ok;
}

void TF_ConsultaRelColeta::Button3Click()
{
    if (modo() == 1) {
        servico("PreverCaixa", ini->text(), fim->text());
        return;
    }
    // Item "0" stands for all items and gives one row per item; another code gives that item's
    // rows by day.
    if (cditem.trimmed().isEmpty())
        cditem = u"0"_s;
    m_pontos.clear();
    try {
        QSqlQuery q = m_contexto.DM().Vendas().ConsultarEstoque(ini->text(), fim->text(), cditem);
        // With a table of 17 entries, the first row takes entry 1, the sixteenth takes entry 16
        // and the seventeenth takes entry 1 again. The table needs at least two entries, because
        // the remainder is taken by its size less one.
        const auto &cores = TDM::cores();
        int linha = 0;
        while (q.next()) {
            Ponto p;
            p.valor = q.value(u"Qtde"_s).toDouble();
            if (cditem != u"0") {
                p.rotulo = q.value(u"dia"_s).toString();
            } else {
                // Item 152, "PARAFUSO SEXTAVADO", is labelled "152-PARAFUSO S".
                p.rotulo = q.value(u"cditem"_s).toString() + u'-' + q.value(u"deitem"_s).toString().left(10);
                // The colour table is read from its entry 1 (the first row's); past its
                // last entry the rows start on entry 1 again.
                p.cor = cores[std::size_t(1 + linha % (int(cores.size()) - 1))];
            }
            m_pontos << p;
            ++linha;
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // Reached only when the query went through, so a failed one leaves the earlier bounds in
    // place. A period without rows still counts as consulted, since this comes before the test for
    // an empty list.
    m_ini = ini->text();
    m_fim = fim->text();
    m_item = cditem;
    if (m_pontos.isEmpty()) {
        m_vista->setEnabled(false);
        m_vista->hide();
        return;
    }
    m_vista->setEnabled(true);
    m_vista->show();
    desenhar();
}

void TF_ConsultaRelColeta::desenhar()
{
    report::ChartSpec grafico;
    grafico.look = report::ChartSpec::Look::Screen;
    grafico.title = u"Ranking de Produtos"_s;
    grafico.titlePointSize = 14;
    grafico.legendReverseMarkers = true;
    grafico.legendAlignment = Qt::AlignRight;
    grafico.legendPointSize = 10;
    grafico.labels = true;
    if (m_pizza) {
        grafico.kind = report::ChartSpec::Kind::Pie;
        // A pie is one series with a value, a category and a colour per point; the three lists
        // have to grow in step. The bars below use one series per point instead, so each has its
        // own name and colour.
        report::ChartSeries fatias;
        for (const Ponto &p : m_pontos) {
            grafico.categories << p.rotulo;
            fatias.values << p.valor;
            grafico.sliceColors << p.cor;
        }
        grafico.series = {fatias};
    } else {
        grafico.valueAxis = report::ChartSpec::ValueAxis::Default;
        for (const Ponto &p : m_pontos)
            grafico.series << report::ChartSeries{p.rotulo, {p.valor}, p.cor};
    }
    report::desenharGrafico(Chart4, grafico);
    // Pending events, clicks included, are delivered inside this call, so handlers may run before
    // it returns. Both callers have desenhar as their last step.
    QCoreApplication::processEvents();
}

void TF_ConsultaRelColeta::Button2Click()
{
    if (modo() == 1) {
        servico("PreverCaixa", ini->text(), fim->text());
        return;
    }
    // The screen's own last query, not whatever another screen left behind.
    if (m_ini.isNull()) {
        MensagemOK(u"Consulte o período antes de imprimir a apuração."_s);
        return;
    }
    // m_item is at least "0" after a query, never null, so servico takes its three-argument form.
    servico("PreverApuracao", m_ini, m_fim, m_item);
}

// The button names the view it would switch to, not the one on show. Without points only the flag
// changes, and the next query draws accordingly.
void TF_ConsultaRelColeta::Button4Click()
{
    m_pizza = !m_pizza;
    Button4->setText(m_pizza ? u"Barras"_s : u"Pizza"_s);
    if (!m_pontos.isEmpty())
        desenhar();
}

// Both dates are parsed before either field is written, so an invalid bound leaves the period
// untouched. In cash mode the closing Button3Click opens the cash report for the new period.
void TF_ConsultaRelColeta::MudarMes(int meses)
{
    const QDate a = QDate::fromString(ini->text(), u"dd/MM/yyyy"_s);
    const QDate b = QDate::fromString(fim->text(), u"dd/MM/yyyy"_s);
    if (!a.isValid() || !b.isValid()) {
        MensagemOK(u"Informe um período válido."_s);
        return;
    }
    ini->setText(rentals::MoverMes(a, meses, false).toString(u"dd/MM/yyyy"_s));
    fim->setText(rentals::MoverMes(b, meses, true).toString(u"dd/MM/yyyy"_s));
    Button3Click();
}

void TF_ConsultaRelColeta::Edit1Exit()
{
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty())
        return;
    // Button3Click queries with cditem, not with the text of the field, so this has to be set
    // first.
    cditem = t;
    try {
        if (const auto d = rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).NomeDoItem(t.toInt())) {
            lbitem->setText(*d);
            Button3Click();
            return;
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    MensagemOK(u"Item não encontrado"_s);
    lbitem->clear();
    // An unknown code falls back to the ranking of all items. The field is then cleared, and
    // leaving it empty returns early without a second message.
    cditem = u"0"_s;
    Button3Click();
    Edit1->clear();
    Edit1->setFocus();
}

} // namespace vx::registers
