/*
 * Lists the payments taken at the registers under a set of optional filters, with their number and
 * sum, and offers them for print and spreadsheet. The first show proposes the present company and
 * today's period and fills the lists; three of those lists are read again each time they get the
 * focus. BitBtn1Click stores the rows in m_linhas together with the filter texts they were found
 * with, and the report uses both. The spreadsheet is made from the grid's model, hidden column
 * included.
 */
#include "finance/forms/TF_ConsRecCaixa.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_ConsRecCaixa::TF_ConsRecCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConsRecCaixa"_s);
    setWindowTitle(u"Caixa - Consulta Recebimentos de Caixa"_s);
    Edit1 = Caixa(this, "Edit1", 9);
    lbemp = Rotulo(this, "lbemp");
    Edit2 = Caixa(this, "Edit2", 9);
    Edit3 = Caixa(this, "Edit3", 12);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    cdvend = Combo(this, "cdvend");
    cbfpg = Combo(this, "cbfpg");
    cbtpg = Combo(this, "cbtpg");
    cbusu = Combo(this, "cbusu");
    grade = Grade(this, "grade",
                  {u"Caixa"_s, u"Emp"_s, u"Usuário"_s, u"Pedido"_s, u"Valor"_s, u"Parc"_s, u"Tipo Pagto"_s,
                   u"Forma Pagto"_s, u"Data"_s, u"Vendedor"_s, u"Banco"_s});
    // The carrier goes to the spreadsheet only.
    grade->setColumnHidden(10, true);
    lblTotalDocs = Rotulo(this, "lblTotalDocs");
    lblTotal = Rotulo(this, "lblTotal");
    BitBtn1 = Botao(this, "BitBtn1", u"Consultar"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Imprimir"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excel"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Fechar"_s);
    const QString soNumeros = u"\rInforme somente números!"_s;
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, Edit2, Edit3, ini, fin})
        .somenteDigitos(Edit1, soNumeros)
        .somenteDigitos(Edit2, soNumeros)
        .somenteDigitos(Edit3, soNumeros);

    auto *empresa = new QHBoxLayout;
    empresa->addWidget(Edit1);
    empresa->addWidget(lbemp, 1);
    QHBoxLayout *periodo = LinhaDoPeriodo(this, ini, fin);
    auto *f = new QFormLayout;
    f->addRow(u"Empresa:"_s, empresa);
    f->addRow(u"Nr. Caixa:"_s, Edit2);
    f->addRow(u"Pré-venda:"_s, Edit3);
    f->addRow(u"Efetivado de:"_s, periodo);
    f->addRow(u"Vendedor:"_s, cdvend);
    f->addRow(u"Cond.Pagto"_s, cbfpg);
    f->addRow(u"Tipo Pagto"_s, cbtpg);
    f->addRow(u"Usuário:"_s, cbusu);
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(u"Documentos:"_s, this));
    totais->addWidget(lblTotalDocs);
    totais->addStretch();
    totais->addWidget(new QLabel(u"Total:"_s, this));
    totais->addWidget(lblTotal);
    MontarEmColuna(this, {f, grade, totais, BotoesADireita({BitBtn1, BitBtn2, BitBtn3, BitBtn4})});
    // An empty box stands for all companies, and BitBtn1Click then leaves cdemp unset. Any text
    // blanks the label, also when showEvent puts the company in.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        lbemp->setText(t.trimmed().isEmpty() ? u"<Todas>"_s : QString());
    });
    // These three lists are filled again on focus by eventFilter. cbusu is not among them: its
    // users are read once, in showEvent.
    for (QComboBox *lista : {cdvend, cbfpg, cbtpg})
        lista->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsRecCaixa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_ConsRecCaixa::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_ConsRecCaixa::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

TF_ConsRecCaixa::~TF_ConsRecCaixa()
{
    // Has to run here, while the boxes still exist; the base destructor deletes them afterwards.
    DesligarCaixas(this);
}

void TF_ConsRecCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Later shows of the same dialog keep the filters as they were typed and do not append the
    // users a second time.
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    // The flag also opens the way for eventFilter: before this point a list that gets the focus
    // reads nothing from the database.
    m_mostrado = true;
    Edit1->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    PeriodoNoDiaDeHoje(m_contexto, ini, fin);
    for (QComboBox *lista : {cdvend, cbfpg, cbtpg})
        encherLista(lista);
    // The blank first entry lets the user filter be left empty, since the query takes the entry's
    // text and not a code.
    cbusu->addItem(QString());
    cbusu->addItems(UsuariosDosRecebimentos(m_contexto.DM().Conexao()));
}

void TF_ConsRecCaixa::encherLista(QComboBox *lista)
{
    // Taken before the refill, which replaces the entries and with them the current choice.
    const QVariant escolhido = lista->currentData();
    const ListasDaFinanca listas(m_contexto.DM().Conexao());
    if (lista == cdvend)
        EncherComboComCodigo(cdvend, listas.Vendedores({.comNome = true}, OrdemDaLista::PorNome));
    else if (lista == cbfpg)
        EncherComboComCodigo(cbfpg, listas.CondicoesComNome());
    else
        EncherComboComCodigo(cbtpg, listas.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome));
    // findData gives -1 when the chosen code is no longer listed, and qMax turns that into 0, the
    // entry that filtrosEscolhidos counts as no choice.
    lista->setCurrentIndex(qMax(0, lista->findData(escolhido)));
}

// Each list is read again whenever it takes the focus, so that what another
// terminal registered meanwhile can be chosen.
bool TF_ConsRecCaixa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && m_mostrado)
        for (QComboBox *lista : {cdvend, cbfpg, cbtpg})
            if (objeto == lista) {
                // The error is handled here because an exception must not leave a Qt event
                // handler.
                try {
                    encherLista(lista);
                } catch (const Error &e) {
                    MensagemDoErro(e);
                }
            }
    // The focus event is passed on, so the list still takes the focus normally after being
    // refilled.
    return QDialog::eventFilter(objeto, evento);
}

void TF_ConsRecCaixa::BitBtn1Click()
{
    FiltroDosRecebimentos f;
    try {
        // The three number boxes are optional: a blank one leaves its field of the filter unset,
        // and text that cannot be read as a number stops the query with a message naming the box.
        if (const QString t = Edit1->text().trimmed(); !t.isEmpty())
            f.cdemp = LerInteiro(t, u"Empresa"_s);
        if (const QString t = Edit2->text().trimmed(); !t.isEmpty())
            f.nrcx = LerInteiro(t, u"Nr. Caixa"_s);
        if (const QString t = Edit3->text().trimmed(); !t.isEmpty())
            f.nrven = LerInteiro(t, u"Pré-venda"_s);
        // Unlike the three numbers, the dates go into the filter just as LerData returns them, so
        // a missing one is not refused here.
        f.de = LerData(ini->text(), u"Efetivado de"_s);
        f.ate = LerData(fin->text(), u"até"_s);
        f.vendedor = CodigoEscolhido(cdvend);
        f.condicao = CodigoEscolhido(cbfpg);
        f.tipo = CodigoEscolhido(cbtpg);
        f.usuario = cbusu->currentText();
        // When the query throws, neither the rows nor the filter texts are replaced, so list,
        // report rows and report heading still belong together.
        m_linhas = RecebimentosDoCaixa(m_contexto.DM().Conexao(), f);
        m_filtrosListados = filtrosEscolhidos();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    grade->setRowCount(0);
    Currency total;
    for (const RecebimentoDoCaixa &r : m_linhas) {
        const int i = grade->rowCount();
        grade->insertRow(i);
        // Eleven texts in the order of the grid's headings. The last one, codpor, lands in hidden
        // column 10 and is filled for the export.
        const QStringList c{QString::number(r.nrcx), QString::number(r.cdemp), r.cdusu, QString::number(r.nrven),
                            r.valor.toString(2), QString::number(r.parcelas), r.detpg, r.defpg,
                            r.emissao.toString(u"dd/MM/yyyy"_s), r.deven, r.codpor};
        for (int k = 0; k < c.size(); ++k)
            grade->setItem(i, k, Celula(c[k]));
        total += r.valor;
    }
    lblTotalDocs->setText(QString::number(m_linhas.size()));
    lblTotal->setText(u"R$ "_s + total.toString(2));
    if (!m_linhas.isEmpty())
        grade->setCurrentCell(0, 0);
}

QStringList TF_ConsRecCaixa::filtrosEscolhidos() const
{
    // Index 0 is the entry for no choice and -1 an empty list; both give empty text, so the report
    // shows the bare caption, such as "Vendedor: ".
    const auto escolha = [](const QComboBox *c) { return c->currentIndex() > 0 ? c->currentText() : QString(); };
    return {u"Período: "_s + ini->text() + u" até "_s + fin->text(), u"Tipo de Pagamento: "_s + escolha(cbtpg),
            u"Vendedor: "_s + escolha(cdvend), u"Cond. de Pagamento: "_s + escolha(cbfpg),
            u"Nr. Caixa: "_s + Edit2->text().trimmed()};
}

void TF_ConsRecCaixa::BitBtn2Click()
{
    // filtrosEscolhidos returns five texts at each call, so an empty m_filtrosListados can only
    // mean that no query has succeeded yet. In that case the boxes as they stand now head the
    // report.
    const QStringList filtros = m_filtrosListados.isEmpty() ? filtrosEscolhidos() : m_filtrosListados;
    try {
        m_contexto.Dialogos().Visualizar(RelatorioDosRecebimentos(m_linhas, filtros, m_contexto.Relogio().now())->build(),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsRecCaixa::BitBtn3Click()
{
    // The columns are named one by one so that hidden column 10 is exported too. The rows come
    // from the grid's model, not from m_linhas.
    m_contexto.Dialogos().ExportarDados(*grade->model(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

} // namespace vx::finance::forms
