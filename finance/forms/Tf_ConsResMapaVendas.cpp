/*
 * Lists the register openings that match a company, number, user and period, and turns the
 * selected one into a PDF, a receipt text or a saved file. The Ok handler reads the openings into
 * m_aberturas and fills the grid in the same order, so a grid row number is also an index into
 * that list; printing and saving check the row against the list before using it. Both build their
 * report through relatorio(), while the export works from the list itself. The company and user
 * combos are filled when the window first shows, not by the constructor.
 */
#include "finance/forms/Tf_ConsResMapaVendas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/procedures/CashSummary.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/ResumoDoCaixaEmTexto.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// The context is kept as a reference, so it must outlive the dialog.
Tf_ConsResMapaVendas::Tf_ConsResMapaVendas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsResMapaVendas"_s);
    setWindowTitle(u"Resumo de Mapa de Vendas"_s);
    cbemp = Combo(this, "cbemp");
    nrcx = Caixa(this, "nrcx", 9);
    cbusu = Combo(this, "cbusu");
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    Button1 = Botao(this, "Button1", u"Ok"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Nº Caixa"_s, u"Usuário"_s, u"Data"_s, u"(+)Abertura"_s, u"(-)Saídas"_s, u"Carta Créd"_s,
                     u"(+) Entradas"_s, u"(+) Vendas"_s, u"Saldo Dia"_s});
    cbMostrarComValor = new QCheckBox(u"Somente com valor"_s, this);
    cbMostrarComValor->setObjectName(u"cbMostrarComValor"_s);
    chkRes = new QCheckBox(this);
    chkRes->setObjectName(u"chkRes"_s);
    chkRes->setToolTip(u"Imprimir o resumo de Caixa"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Imprimir"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excel"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"E-mail"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);

    ui::TeclasDaTela::de(this)
        .enterAvanca({cbemp, nrcx, cbusu, ini, fin})
        .somenteDigitos(nrcx, u"\rInforme somente números!"_s);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ini);
    periodo->addWidget(new QLabel(u"a"_s, this));
    periodo->addWidget(fin);
    periodo->addWidget(Button1);
    periodo->addStretch();
    auto *f = new QFormLayout;
    f->addRow(u"Empresa:"_s, cbemp);
    f->addRow(u"N.º:"_s, nrcx);
    f->addRow(u"Usuário:"_s, cbusu);
    f->addRow(u"Período de:"_s, periodo);
    // The theme: the form in its background colour, the bottom panel in the
    // secondary one (the column puts the grid's titles in the theme's style).
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    QFrame *painel = ui::controles::faixa(this, "Panel2", m_contexto.EstiloAtual().SecondaryColor);
    auto *botoes = new QHBoxLayout(painel);
    botoes->addWidget(cbMostrarComValor);
    botoes->addStretch();
    botoes->addWidget(chkRes);
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn4, BitBtn2})
        botoes->addWidget(b);
    MontarEmColuna(this, {f, DBGrid1, painel});

    connect(Button1, &QPushButton::clicked, this, &Tf_ConsResMapaVendas::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsResMapaVendas::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ConsResMapaVendas::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsResMapaVendas::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_ConsResMapaVendas::~Tf_ConsResMapaVendas()
{
    // This body runs before QWidget deletes the child boxes, so DesligarCaixas still finds them
    // alive.
    DesligarCaixas(this);
}

void Tf_ConsResMapaVendas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can receive more than one show event. Without m_mostrado a second showing would
    // append the companies and users to the combos again.
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    m_mostrado = true;
    Session &s = m_contexto.DM().Conexao();
    // The code is padded to three digits, 7 becoming "007 - ...", because empresa() and
    // relatorio() read it back from the first three characters of the text.
    for (const ItemDaLista &e : ListasDaFinanca(s).ApelidosOuRazoesDasEmpresas())
        cbemp->addItem(u"%1 - %2"_s.arg(e.codigo.toInt(), 3, 10, QLatin1Char('0')).arg(e.texto));
    cbusu->addItem(QString());
    cbusu->addItems(UsuariosDasAberturas(s));
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    // Today fills a box only when DataDaCaixa finds no date in it, so a date set before the first
    // showing is kept.
    if (!DataDaCaixa(ini, u"Período de"_s))
        ini->setText(hoje);
    if (!DataDaCaixa(fin, u"a"_s))
        fin->setText(hoje);
}

int Tf_ConsResMapaVendas::empresa() const
{
    // "007 - ..." gives 7. With no text the result is 0, because toInt returns 0 when it cannot
    // convert.
    return cbemp->currentText().left(3).toInt();
}

void Tf_ConsResMapaVendas::Button1Click()
{
    // The fields are read and the query is run before the grid is touched. If either throws an
    // Error, the previous list and its rows both stay, still matching each other.
    FiltroDasAberturas f;
    try {
        // With no company chosen or no number typed, the field keeps its default from
        // FiltroDasAberturas.
        if (cbemp->currentIndex() >= 0)
            f.cdemp = empresa();
        if (const QString n = nrcx->text().trimmed(); !n.isEmpty())
            f.codabe = LerInteiro(n, u"N.º"_s);
        f.usuario = cbusu->currentText();
        f.de = LerData(ini->text(), u"Período de"_s);
        f.ate = LerData(fin->text(), u"a"_s);
        m_aberturas = AberturasDoCaixa(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(0);
    for (const AberturaDoCaixa &a : m_aberturas) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // These nine texts follow the order of the titles given to DBGrid1 in the constructor; a
        // change to one list needs the same change in the other.
        const QStringList c{QString::number(a.codabe),   a.codusu,
                            a.databe.toString(u"dd/MM/yyyy"_s), a.salabe.toString(2),
                            a.salsai.toString(2),        a.salcrecli.toString(2),
                            a.outrasEnt.toString(2),     a.vendas().toString(2),
                            a.saldoDoDia().toString(2)};
        for (int i = 0; i < c.size(); ++i) {
            QTableWidgetItem *item = Celula(c[i]);
            if (a.aberta())
                item->setForeground(Qt::red);
            DBGrid1->setItem(r, i, item);
        }
    }
    // Selecting the first row lets the print and e-mail buttons work at once. With an empty list
    // there is no current row and both simply return.
    if (!m_aberturas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// Returns null when no listed row is selected, so a caller must check the row before using the
// result.
std::unique_ptr<report::Report> Tf_ConsResMapaVendas::relatorio()
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= m_aberturas.size())
        return nullptr;
    const AberturaDoCaixa &a = m_aberturas[l];
    Session &s = m_contexto.DM().Conexao();
    // The figures cover the whole day of the opening, whatever its hour: an opening at 14:30 asks
    // for the start of that day up to 23:59:59.
    const QDate dia = a.databe.date();
    const QList<procedures::ResumoCaixaLinha> linhas = procedures::StpResumoCaixa(
        s, procedures::Parameters{{"emp", a.codemp},
                                  {"cx", a.codabe},
                                  {"ini", dia.startOfDay()},
                                  {"fin", QDateTime(dia, QTime(23, 59, 59))},
                                  {"MostrarComValor", cbMostrarComValor->isChecked() ? u"S"_s : u"N"_s}});
    // The company line names the row's company, the one the figures are
    // of, even when another company was chosen after the list was read.
    QString empresaDaLinha = cbemp->currentText();
    // If no entry of the combo carries the row's company code, the text of the current choice
    // stands.
    for (int i = 0; i < cbemp->count(); ++i)
        if (cbemp->itemText(i).left(3).toInt() == a.codemp)
            empresaDaLinha = cbemp->itemText(i);
    return RelatorioDoResumoDoMapa(linhas, a, empresaDaLinha,
                                   m_contexto.ItemHabilitado(u"VerSaldoAcumuladodoCaixaRecebimento1"_s),
                                   CaixaEmDinheiro(s, a));
}

// With chkRes ticked the receipt text goes to the print dialog and no PDF is made. The row check
// comes first because relatorio() would otherwise return null and be dereferenced below.
void Tf_ConsResMapaVendas::BitBtn1Click()
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= m_aberturas.size())
        return;
    try {
        if (chkRes->isChecked()) {
            const AberturaDoCaixa &a = m_aberturas[l];
            m_contexto.Dialogos().Imprimir(
                ResumoDoCaixaEmTexto(m_contexto.DM().Conexao(), a.codabe, a.codemp, m_contexto.Relogio().now()),
                u"Imprimir o resumo de Caixa"_s);
            return;
        }
        AbrirRelatorioPdf(relatorio()->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ConsResMapaVendas::BitBtn4Click()
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= m_aberturas.size())
        return;
    try {
        // The name is asked for before the report is built, so cancelling costs no query. Opening
        // 152 suggests "ResumoMapaVendas_152.pdf".
        const QString nome = DialogService::current().chooseSaveFile(
            u"Salvar o resumo para enviar por e-mail"_s,
            VendrixHome::file(u"ResumoMapaVendas_%1.pdf"_s.arg(m_aberturas[l].codabe)), u"PDF (*.pdf)"_s);
        if (nome.isEmpty())
            return;
        const report::Document documento = relatorio()->build();
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
        // error on the way leaves an earlier file of that name as it was.
        QSaveFile arquivo(nome);
        if (!arquivo.open(QIODevice::WriteOnly))
            throw Error(u"Não foi possível gravar \"%1\": %2"_s.arg(nome, arquivo.errorString()));
        report::writePdf(documento, arquivo);
        // A write that failed earlier shows up here, since commit() then returns false.
        if (!arquivo.commit())
            throw Error(u"Não foi possível gravar \"%1\": %2"_s.arg(nome, arquivo.errorString()));
        MensagemOK(u"O resumo foi gravado em \"%1\" para ser enviado por e-mail."_s.arg(nome));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Exports the whole of m_aberturas as last read by Ok, not just the selected row. With nothing
// listed the model holds only its titles.
void Tf_ConsResMapaVendas::BitBtn3Click()
{
    // Every column of the list but the other entries, those the grid does
    // not show under their field names.
    QStandardItemModel modelo(0, 12);
    modelo.setHorizontalHeaderLabels({u"Nº Caixa"_s, u"Usuário"_s, u"codemp"_s, u"Data"_s, u"(+)Abertura"_s,
                                      u"salfcx1"_s, u"salfcx2"_s, u"(-)Saídas"_s, u"datfec"_s, u"Carta Créd"_s,
                                      u"(+) Vendas"_s, u"Saldo Dia"_s});
    for (const AberturaDoCaixa &a : m_aberturas) {
        QList<QStandardItem *> linha;
        // The twelve values must keep the order of the titles above. An opening with no valid
        // datfec gets an empty cell, because an invalid date formats as empty text.
        for (const QString &t : {QString::number(a.codabe), a.codusu, QString::number(a.codemp),
                                 a.databe.toString(u"dd/MM/yyyy"_s), a.salabe.toString(2), a.salfcx1.toString(2),
                                 Currency().toString(2), a.salsai.toString(2), a.datfec.toString(u"dd/MM/yyyy"_s),
                                 a.salcrecli.toString(2), a.vendas().toString(2), a.saldoDoDia().toString(2)})
            linha << new QStandardItem(t);
        // The model takes ownership of the items, so they are not deleted here.
        modelo.appendRow(linha);
    }
    m_contexto.Dialogos().ExportarDados(modelo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

} // namespace vx::finance::forms
