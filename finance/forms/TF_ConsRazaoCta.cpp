/*
 * Lists the entries of one account over a period with their count, credits, debits and balance,
 * then prints or exports them. AtivaCons turns the boxes into a filter and stores the answer in
 * m_extrato, from which mostrarExtrato draws both the grid and the figures. Printing and export
 * take their entries from m_extrato as well, so they need no query of their own. The account may
 * be typed or picked in the lookup; either way edtContaExit puts its name beside the box.
 */
#include "finance/forms/TF_ConsRazaoCta.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/report/RelatorioNaHome.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/ui/PainelDoRelatorio.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RelatoriosDaAnalise.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_ConsRazaoCta::TF_ConsRazaoCta(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"F_ConsRazaoCta"_s);
    setWindowTitle(u"Consultar Razão de Contas"_s);
    edtEmp = new QComboBox(this);
    edtEmp->setObjectName(u"edtEmp"_s);
    lbEmp = Rotulo(this, "lbEmp");
    lbConta = Rotulo(this, "lbConta");
    lbLan = Rotulo(this, "lbLan");
    lbCred = Rotulo(this, "lbCred");
    lbDeb = Rotulo(this, "lbDeb");
    lbSaldo = Rotulo(this, "lbSaldo");
    edtConta = Caixa(this, "edtConta");
    btPesqConta = Botao(this, "btPesqConta", u"F2"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    doc = Caixa(this, "doc");
    BitBtn4 = Botao(this, "BitBtn4", u"Consultar"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Data"_s, u"Documento"_s, u"Histórico"_s, u"Valor"_s, u"Portador"_s, u"Pagamento"_s, u"Usuário"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sends the box's key presses through eventFilter first, where F2 opens the account lookup.
    edtConta->installEventFilter(this);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Empresa"_s, this), 0, 0);
    g->addWidget(edtEmp, 0, 1);
    g->addWidget(lbEmp, 0, 2, 1, 2);
    g->addWidget(new QLabel(u"Conta"_s, this), 1, 0);
    g->addWidget(edtConta, 1, 1);
    g->addWidget(btPesqConta, 1, 2);
    g->addWidget(lbConta, 1, 3, 1, 3);
    g->addWidget(new QLabel(u"Período de"_s, this), 2, 0);
    g->addWidget(ini, 2, 1);
    g->addWidget(new QLabel(u"até"_s, this), 2, 2);
    g->addWidget(fin, 2, 3);
    g->addWidget(new QLabel(u"Documento"_s, this), 2, 4);
    g->addWidget(doc, 2, 5);
    g->addWidget(BitBtn4, 2, 6);
    auto *painel = new ui::PainelDoRelatorio(this);
    painel->cabecalho()->addLayout(g);
    painel->corpo()->addWidget(DBGrid1);
    // Each caption is put on the panel just before its label, so the four pairs read from left to
    // right in this order.
    for (const auto &[texto, r] : {std::pair{u"Lanc"_s, lbLan}, std::pair{u"Créditos"_s, lbCred},
                                   std::pair{u"Débitos"_s, lbDeb}, std::pair{u"Saldo"_s, lbSaldo}}) {
        painel->aEsquerda(texto);
        painel->aEsquerda(r);
    }
    btImprimir = painel->botao("btImprimir", u"Imprimir"_s, [this] { btImprimirClick(); });
    BitBtn3 = painel->botao("BitBtn3", u"Excel"_s, [this] { BitBtn3Click(); });
    BitBtn2 = painel->botao("BitBtn2", u"Fechar"_s, [this] { reject(); });
    GradeDoRelatorio(DBGrid1, this, btImprimir);
    auto *v = new QVBoxLayout(this);
    v->addWidget(painel);
    // editingFinished comes with Enter or when the box loses the focus, not with each letter, so
    // the name is not looked up while the code is half typed.
    connect(edtConta, &QLineEdit::editingFinished, this, &TF_ConsRazaoCta::edtContaExit);
    connect(btPesqConta, &QPushButton::clicked, this, &TF_ConsRazaoCta::pesquisarConta);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ConsRazaoCta::AtivaCons);
    MostrarApelidoDaEmpresa(m_contexto, edtEmp, lbEmp);
    ui::TeclasDaTela::de(this).enterAvanca({edtEmp, edtConta, ini, fin, doc}).enterPassa({btPesqConta});
    // The theme's background behind the form and the common title style on its list.
    CoresDoTema(this, m_contexto);
}

void TF_ConsRazaoCta::aoAbrir()
{
    // The clock is read once, so both ends of the period come from the same day even around
    // midnight. Opened on the 31st of a month, the period starts on the 1st of that month, 30 days
    // earlier.
    const QDate hoje = m_contexto.Relogio().now().date();
    ini->setText(hoje.addDays(-30).toString(u"dd/MM/yyyy"_s));
    fin->setText(hoje.toString(u"dd/MM/yyyy"_s));
    // A failure while the companies are read is told and the screen still opens, with the period
    // already filled in.
    try {
        EncherCombo(edtEmp, ItensDosCodigos(ListasDaFinanca(m_contexto.DM().Conexao()).Empresas()), true);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    lbEmp->clear();
    lbConta->clear();
}

bool TF_ConsRazaoCta::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Returning true consumes the key, so the line edit does not get F2 as well. Other keys go
        // on to the base class.
        if (o == edtConta && k == Qt::Key_F2) {
            pesquisarConta();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_ConsRazaoCta::pesquisarConta()
{
    const QString c = PesquisarConta(m_contexto, {}, {u"Nome"_s, u"Código"_s}).trimmed();
    // An empty answer leaves the account and its name as they were.
    if (c.isEmpty())
        return;
    edtConta->setText(c);
    edtConta->setFocus();
    // Setting the text from code does not emit editingFinished, so the name has to be fetched by
    // this direct call.
    edtContaExit();
}

void TF_ConsRazaoCta::edtContaExit()
{
    if (edtConta->text().trimmed().isEmpty()) {
        lbConta->clear();
        return;
    }
    // This lookup serves the label alone. Text that is no number becomes code 0, and a code
    // without a name leaves the label blank; AtivaCons reads the box by itself through LerInteiro,
    // which can report an error.
    lbConta->setText(ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(edtConta->text().trimmed().toInt()).value_or(QString()));
}

void TF_ConsRazaoCta::AtivaCons()
{
    // Checked before the query's try block: without an account the previous list and its figures
    // stay on the screen, unlike after a failed query, which empties them.
    if (edtConta->text().trimmed().isEmpty()) {
        MensagemOK(u"É necessário informar a Conta"_s);
        edtConta->setFocus();
        return;
    }
    try {
        FiltroDoExtrato f;
        f.cdemp = edtEmp->currentData().toInt();
        f.conta = LerInteiro(edtConta->text(), u"Conta"_s);
        f.ini = DataDaCaixa(ini, u"Período de"_s);
        f.fin = DataDaCaixa(fin, u"até"_s);
        f.documento = doc->text();
        // Transfers are asked for as rows. The credits and debits shown are those ConsultarExtrato
        // returns, not a sum over the grid, so the Valor column need not add up to them.
        f.comTransferencias = true;
        m_extrato = ConsultarExtrato(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        // The list stays closed: no entry of the previous query is read, counted,
        // printed or exported under the new filter.
        m_extrato = {};
        // Drawn from the emptied result, this leaves no rows and a count of 0, so nothing of the
        // old list stays beside the message.
        mostrarExtrato();
        MensagemDoErro(e);
        return;
    }
    mostrarExtrato();
    if (!m_extrato.linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    DBGrid1->setFocus();
}

void TF_ConsRazaoCta::mostrarExtrato()
{
    // The row count is fitted to the result and setItem then replaces the old cells, so the grid
    // need not be cleared first.
    DBGrid1->setRowCount(int(m_extrato.linhas.size()));
    for (int r = 0; r < m_extrato.linhas.size(); ++r) {
        const LinhaDoExtrato &l = m_extrato.linhas[r];
        // Seven texts in the order of the grid's headings; the time part of datalan is dropped for
        // display.
        const QStringList c{l.datalan.date().toString(u"dd/MM/yyyy"_s), l.numdoc, l.histo, l.valor.toString(2, true),
                            l.deban, l.detpg, l.codusu};
        for (int j = 0; j < c.size(); ++j)
            DBGrid1->setItem(r, j, Celula(c[j]));
    }
    // The Brazilian locale groups thousands with a dot: 1234 entries read "1.234".
    lbLan->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_extrato.linhas.size()));
    lbCred->setText(m_extrato.creditos.toString(2, true));
    lbDeb->setText(m_extrato.debitos.toString(2, true));
    lbSaldo->setText(m_extrato.saldo().toString(2, true));
}

void TF_ConsRazaoCta::btImprimirClick()
{
    try {
        const auto r = MontarRazonete(m_extrato, u"Período de "_s + ini->text() + u" à "_s + fin->text(), windowTitle(),
                                      m_contexto.Relogio().now());
        // Previewed as "Relatorio.pdf" of the home in the desktop's PDF viewer.
        report::AbrirRelatorioNaHome(r->build());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsRazaoCta::BitBtn3Click()
{
    // The caption tells what goes where: this screen's list into a spreadsheet.
    const QString arquivo = DialogService::current().chooseSaveFile(
        u"Exportando dados do "_s + windowTitle() + u" para o Excel"_s, u"Razao.xlsx"_s, u"Planilha (*.xlsx)"_s);
    // An empty file name means there is nowhere to write, so nothing is exported and no message
    // appears.
    if (arquivo.isEmpty())
        return;
    try {
        // The ledger's heads are its fields' labels, the two unlabelled ones
        // by their names; the date goes as the text the list shows.
        TabelaExportada t = TabelaDoExtrato(m_extrato);
        // These nine titles follow the columns of TabelaDoExtrato, not those of the grid: the user
        // comes second here but last in the grid, and the last two titles have no grid column.
        t.titulos = {u"Data"_s,  u"Usuário"_s,   u"Doc."_s,   u"Histórico"_s, u"Valor"_s,
                     u"Portador"_s, u"Pagamento"_s, u"status"_s, u"transfsn"_s};
        // Column 0 is the date. It is replaced in the local table only, so m_extrato keeps its
        // real dates; an invalid date becomes empty text.
        for (QList<QVariant> &l : t.linhas)
            l[0] = l[0].toDate().toString(u"dd/MM/yyyy"_s);
        PlanilhaXlsx::gravar(arquivo, t, u"Razao"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
