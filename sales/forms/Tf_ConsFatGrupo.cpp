/*
 * Shows billing by stock group for a company, a seller and a period, with totals, a chart, an
 * export and a printed report. "OK" or a click on a grid title runs btnOKClick(), which queries
 * stp_FatGrupo, keeps the rows in m_linhas and rebuilds the grid and the three totals. The chart
 * and the report work from those kept rows without querying again, while the export reads the
 * grid's model. A query must therefore have succeeded before they have anything to show.
 */
#include "sales/forms/Tf_ConsFatGrupo.h"

#include "core/ui/AberturaDaJanela.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/forms/ConsultaCancelavel.h"

#include "sales/reports/ComunsDosImpressos.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/PainelDoRelatorio.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDosRelatorios.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales {

using relatorios::FonteDoRelatorio;

Tf_ConsFatGrupo::Tf_ConsFatGrupo(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsFatGrupo"_s);
    setWindowTitle(telas::CaptionComInformacao(contexto, u"Faturamento Por Grupo"_s));
    // The dialog deletes itself when closed, so it has to be created with new, and a plain pointer
    // to it is no good afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel);
    cbEmpresa = painel->lista("cbEmpresa", u"Empresa"_s);
    cbVendedor = painel->lista("cbVendedor", u"Vendedor"_s);
    // Both period boxes are built together, and std::tie unpacks the result into the two members.
    std::tie(edtIni, edtFin) = painel->periodo("edtIni", "edtFin", u"Período"_s, u"a"_s);

    // The six columns are filled by position in btnOKClick() and listed by index for the export,
    // so a new or moved column means changing all three places.
    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Grupo"_s, u"QTDE"_s, u"TOTAL"_s, u"%"_s, u"Total (KG)"_s, u"Margem %"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    painel->corpo()->addWidget(DBGrid1, 1);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // A marked title is unmarked; otherwise the clicked one alone is marked.
        m_marcada = AlternaTituloEmNegrito(DBGrid1, coluna);
        btnOKClick();
    });

    auto *totais = new QHBoxLayout;
    // The label member is taken by reference, so the lambda creates the label and also stores it
    // in the dialog's field.
    const auto total = [this, totais](QLabel *&l, const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, this));
        l = new QLabel(u"0,00 "_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        totais->addWidget(l);
    };
    total(lbQtde, "lbQtde", u"Quantidade:"_s);
    total(lbTotal, "lbTotal", u"Total:"_s);
    total(lbPeso, "lbPeso", u"Peso Total:"_s);
    totais->addStretch();
    painel->corpo()->addLayout(totais);

    btnOK = painel->botao("btnOK", u"OK"_s, [this] { btnOKClick(); });
    btnGrafico = painel->botao("btnGrafico", u"Gráfico"_s, [this] { btnGraficoClick(); });
    btnImprimir = painel->botao("btnImprimir", u"Imprimir"_s, [this] { btnImprimirClick(); });
    btnExcel = painel->botao("btnExcel", u"Excel"_s,
                             [this] { m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), {0, 1, 2, 3, 4, 5}); });
    btnFechar = painel->botao("btnFechar", u"Fechar"_s, [this] { close(); });
    ui::TeclasDaTela::de(this).enterAvanca({cbEmpresa, cbVendedor, edtIni, edtFin});
    AplicaEstiloNasGrades(this);
}

// Fills the lists and dates only when AberturaDaJanela accepts the event; on other show events the
// user's choices are left as they are.
void Tf_ConsFatGrupo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // Cleared before filling, so a second opening does not list the same entries twice.
    cbEmpresa->clear();
    // The blank entry reads back as company 0, which the report prints as "Todas as Empresas".
    // "000 Nenhum" likewise reads back as seller 0.
    cbEmpresa->addItem(QString());
    cbVendedor->clear();
    cbVendedor->addItem(u"000 Nenhum"_s);
    try {
        const ListasDasVendas listas(m_contexto.DM().Conexao());
        // Company 7 is listed as "007", and toInt() turns it back into 7 because it reads in base
        // ten despite the leading zeros.
        for (int e : listas.Empresas(true))
            cbEmpresa->addItem(QString::number(e).rightJustified(3, u'0'));
        for (const ItemDaLista &v : listas.VendedoresComNome(true))
            cbVendedor->addItem(TextoComCodigo(v, u" "_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Outside the try, so the period is set to today by the context's clock even when the lists
    // could not be read.
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    edtIni->setText(hoje);
    edtFin->setText(hoje);
}

// Runs the query and rebuilds the grid and totals. A bad date, an Error or a cancelled run returns
// before the kept rows, the grid or the totals change, so these three still agree with one
// another.
void Tf_ConsFatGrupo::btnOKClick()
{
    try {
        const std::optional<QDate> ini = DataDaCaixa(edtIni, u"Início"_s), fin = DataDaCaixa(edtFin, u"Fim"_s);
        // Thrown so that a missing date takes the same way out as a database error: one message,
        // and nothing on screen changes.
        if (!ini || !fin)
            throw Error(u"Informe o período (dd/mm/aaaa)."_s);
        // The end day counts to its last second.
        const int loja = cbEmpresa->currentText().trimmed().toInt();
        // The entry is the code, at least three digits, a blank and the name:
        // a code above 999 has four digits or more.
        const int ven = cbVendedor->currentText().trimmed().section(u' ', 0, 0).toInt();
        // The query fills this local list through the lambda, and m_linhas takes it over only
        // after the run has finished. The lambda uses the Session it is handed and values read
        // from the boxes beforehand, so it does not touch a widget.
        QList<procedures::FatGrupoLinha> linhas;
        // A cancelled run leaves the grid as it was.
        if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Consultando o faturamento…"_s,
                                        [&](Session &s) {
                                            linhas = procedures::stp_FatGrupo(s, {{"loja", loja},
                                                                                  {"ini", ini->startOfDay()},
                                                                                  {"fin", QDateTime(*fin, QTime(23, 59, 59))},
                                                                                  {"ven", ven}});
                                        }))
            return;
        m_linhas = std::move(linhas);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Set back to zero first, or a second run would add to the first: rows of 100 and 50 must give
    // 150 each time.
    m_qtde = m_total = m_peso = Currency();
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const procedures::FatGrupoLinha &l = m_linhas.at(r);
        m_qtde += l.QTDE;
        m_total += l.TOTAL;
        m_peso += l.PesoKg;
        // The order follows the grid's titles. PERC and MARGEM come ready from the procedure for
        // each row and are not totalled.
        const QStringList c{l.DEGRU, l.QTDE.toString(2), l.TOTAL.toString(2), l.PERC.toString(2), l.PesoKg.toString(2),
                            l.MARGEM.toString(2)};
        PreencherLinha(DBGrid1, r, c, 1);
    }
    lbQtde->setText(m_qtde.toString(2) + u" "_s);
    lbTotal->setText(m_total.toString(2) + u" "_s);
    lbPeso->setText(m_peso.toString(2) + u" "_s);
}

// Charts the kept rows, one point for each group with a total above zero; groups at zero or below
// are left out.
void Tf_ConsFatGrupo::btnGraficoClick()
{
    shell::GraficoDemonstrativo g;
    g.titulos = {u"Faturamento - Grupo Estoque"_s, u"Período de "_s + edtIni->text() + u" a "_s + edtFin->text()};
    int cor = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const procedures::FatGrupoLinha &l : m_linhas) {
        // Counts skipped rows too, so a group's colour number follows its place in the list. When
        // all totals are positive, row 26 gets 26, the counter goes back to 0 and row 27 starts
        // again at 1.
        ++cor;
        if (l.TOTAL > Currency()) {
            g.pontos << shell::PontoDoGrafico{l.DEGRU.trimmed(), l.TOTAL.toDouble(), shell::cor(cor)};
            if (cor > 25)
                cor = 0;
        }
    }
    // Undoes the wait cursor set above before the chart opens, so the user does not work in it
    // under a busy cursor. Each override needs its own restore.
    QApplication::restoreOverrideCursor();
    m_contexto.Dialogos().MostrarGrafico(g);
}

// Builds the report from the kept rows and totals and passes it to the preview. An Error on the
// way ends in a message.
void Tf_ConsFatGrupo::btnImprimirClick()
{
    using namespace vx::report;
    QString empresa = u"Todas as Empresas"_s;
    try {
        const int cdemp = cbEmpresa->currentText().trimmed().toInt();
        // Company 0 is the blank entry, which keeps the text for all companies.
        if (cdemp > 0) {
            const std::optional<DadosDaEmpresa> e = ListasDasVendas(m_contexto.DM().Conexao()).Empresa(cdemp);
            if (e && !e->deemp.isEmpty())
                empresa = e->fantemp;
        }
        Report rep(PageSetup::a4().setMargins(8, 8, 8, 8));
        rep.info().title = u"FATURAMENTO POR GRUPO DE ESTOQUE"_s;
        // A copy of the list, which Qt shares until one side changes, so it costs little. The
        // detail labels capture it and so do not depend on m_linhas.
        const QList<procedures::FatGrupoLinha> linhas = m_linhas;
        // The source only tells the report how many rows there are. Its values are empty because
        // each detail label takes its own from linhas by row number.
        rep.setDataSource(std::make_shared<CallbackDataSource>(int(linhas.size()), [](int, const QString &) { return QVariant(); }));
        // The width is A4's 210 mm less the two margins of 8, which leaves 194; labels in this
        // band and the line in the summary are measured against it.
        Band &c = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
        c.addLabel({0, 0, 194, 5}, m_contexto.NomeDoSistema()).setFont(FonteDoRelatorio(8, true));
        c.addLabel({0, 6, 130, 6}, u"FATURAMENTO POR GRUPO DE ESTOQUE"_s).setFont(FonteDoRelatorio(11, true));
        c.addLabel({0, 13, 130, 5}, empresa).setFont(FonteDoRelatorio(8));
        c.addLabel({130, 6, 64, 5}, u"Emissão: "_s + m_contexto.Relogio().now().toString(u"dd/MM/yyyy hh:mm"_s))
            .setFont(FonteDoRelatorio(8))
            .setAlignment(Qt::AlignRight);
        // A function instead of a fixed text, because the number differs from page to page.
        c.addLabel({130, 13, 64, 5}, [](const Context &x) { return u"Página# "_s + QString::number(x.page()); })
            .setFont(FonteDoRelatorio(8))
            .setAlignment(Qt::AlignRight);
        // One report column: title, left edge, width and the function that gets its text from a
        // row. Titles and detail both run over this list, so they stay lined up.
        struct Coluna
        {
            QString titulo;
            double x, w;
            std::function<QString(const procedures::FatGrupoLinha &)> valor;
        };
        using L = procedures::FatGrupoLinha;
        // Each x is the sum of the widths before it: 60, then 60 + 24 = 84, then 84 + 18 = 102.
        // They end at 192, inside the 194 available, so widening a column means moving those after
        // it.
        const QList<Coluna> colunas{
            {u"GRUPO"_s, 0, 60, [](const L &l) { return l.DEGRU; }},
            {u"TOTAL"_s, 60, 24, [](const L &l) { return l.TOTAL.toString(2); }},
            {u"PERC%"_s, 84, 18, [](const L &l) { return l.PERC.toString(2); }},
            {u"CÓDIGO"_s, 102, 18, [](const L &l) { return l.CDGRU_IV.toString(); }},
            {u"PESO KG"_s, 120, 24, [](const L &l) { return l.PesoKg.toString(2); }},
            {u"QTDE"_s, 144, 24, [](const L &l) { return l.QTDE.toString(2); }},
            {u"Margem%"_s, 168, 24, [](const L &l) { return l.MARGEM.toString(2); }},
        };
        for (int i = 0; i < colunas.size(); ++i)
            c.addLabel({colunas[i].x, 20, colunas[i].w - 0.5, 5}, colunas[i].titulo)
                .setFont(FonteDoRelatorio(7, true))
                .setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        Band &d = rep.addBand(BandKind::Detail, u"detalhe"_s, 4.5);
        for (int i = 0; i < colunas.size(); ++i) {
            // Copied out of the list so that the label's lambda owns its function and holds no
            // reference to colunas, which is local to this method.
            const auto valor = colunas[i].valor;
            d.addLabel({colunas[i].x, 0, colunas[i].w - 0.5, 4.5}, [valor, linhas](const Context &x) { return valor(linhas.at(x.row())); })
                .setFont(FonteDoRelatorio(7))
                .setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        Band &s = rep.addBand(BandKind::Summary, u"sumario"_s, 8);
        s.addLine({0, 0.5}, {194, 0.5});
        s.addLabel({0, 2, 60, 5}, u"Sistema Vendrix"_s).setFont(FonteDoRelatorio(7, true));
        // The totals are placed by hand under their columns: 60 for TOTAL, 120 for PESO KG and 144
        // for QTDE, each 24 - 0.5 = 23.5 wide. Moving a column above means moving its total here
        // too.
        s.addLabel({60, 2, 23.5, 5}, m_total.toString(2) + u" "_s).setFont(FonteDoRelatorio(7, true)).setAlignment(Qt::AlignRight);
        s.addLabel({120, 2, 23.5, 5}, m_peso.toString(2) + u" "_s).setFont(FonteDoRelatorio(7, true)).setAlignment(Qt::AlignRight);
        s.addLabel({144, 2, 23.5, 5}, m_qtde.toString(2) + u" "_s).setFont(FonteDoRelatorio(7, true)).setAlignment(Qt::AlignRight);
        m_contexto.Dialogos().Visualizar(rep.build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::sales
