/*
 * Collects the filters of a customer's financial record, queries it and previews the report. The
 * constructor builds the boxes and ends in declararTeclas, which names the remaining controls and
 * sets the keyboard order; showEvent then fills in the dates and, if the opener left one, the
 * customer. The preview button turns the screen into one FiltroDaFicha, and that same filter goes
 * to the query and to the report. City and seller come from combos that read their entries
 * whenever they drop down.
 */
#include "finance/forms/TF_FichaFinanc.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "registers/forms/Controles.h"
#include "finance/receivables/FichaFinanceira.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The list filled each time it drops down: an empty item and the rows.
class ListaAoAbrir final : public QComboBox
{
public:
    // Starts without entries, so until it is first opened the current text is empty and the filter
    // receives an empty name.
    ListaAoAbrir(QWidget *dono, std::function<QStringList()> itens) : QComboBox(dono), m_itens(std::move(itens))
    {
        setEditable(false);
    }
    // Rebuilds the list before the base class shows it, then puts the earlier choice back by its
    // text, because its position may have changed.
    void showPopup() override
    {
        // Must be taken before clear, which wipes the current text.
        const QString atual = currentText();
        clear();
        addItem(QString());
        // The rows are fetched in full before any is added, so a failure leaves just the empty
        // item; it is reported and the popup still opens.
        try {
            addItems(m_itens());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // findText gives -1 for a name no longer in the list, and max turns that into 0, the empty
        // item. A name that moved from position 4 to 5 is chosen at 5.
        setCurrentIndex(std::max(0, findText(atual)));
        QComboBox::showPopup();
    }

private:
    // Called anew for each opening. The functions given here capture the dialog, which owns these
    // combos as their parent and so outlives their use.
    std::function<QStringList()> m_itens;
};

} // namespace

TF_FichaFinanc::TF_FichaFinanc(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_FichaFinanc"_s);
    setWindowTitle(u"Ficha Financeira do Cliente"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    Cliente = Caixa(this, "Cliente", 20);
    cbTipoData = new QComboBox(this);
    // The order matters: btnVisualizarClick casts the position to FiltroDaFicha::TipoDeData, so an
    // entry moved or inserted here has to be matched in that enumeration.
    cbTipoData->addItems({u"VENCTO"_s, u"EMISSÃO"_s, u"PAGTO"_s});
    cbComparacao = new QComboBox(this);
    // Position 1, "<>", is what asks for customers outside the chosen city; reordering the two
    // would invert the filter.
    cbComparacao->addItems({u"="_s, u"<>"_s});
    cbCidade = new ListaAoAbrir(this, [this] {
        return ListasDaFinanca(m_contexto.DM().Conexao()).CidadesDosClientes();
    });
    cbVendedor = new ListaAoAbrir(this, [this] {
        return ListasDaFinanca(m_contexto.DM().Conexao()).NomesDosVendedores();
    });
    DataBase = new QDateEdit(this);
    DataBase->setDisplayFormat(u"dd/MM/yyyy"_s);
    DataBase->setCalendarPopup(true);
    ckAberto = new QCheckBox(u"Somente em aberto"_s, this);
    ckPedidos = new QCheckBox(u"Pedidos"_s, this);
    ckTitulos = new QCheckBox(u"Títulos"_s, this);
    ckCheques = new QCheckBox(u"Cheques"_s, this);
    ckSumirPadrao = new QCheckBox(u"Sumir cliente padrão"_s, this);
    ckCartoes = new QCheckBox(u"Cartões"_s, this);
    // All the check boxes start ticked except ckPedidos, so orders are left out unless asked for.
    for (QCheckBox *c : {ckAberto, ckTitulos, ckCheques, ckSumirPadrao, ckCartoes})
        c->setChecked(true);
    rbClienteVencto = new QRadioButton(u"Cliente + Vencto"_s, this);
    rbBairroCliente = new QRadioButton(u"Bairro + Cliente"_s, this);
    // One of the two is ticked from the start, and as exclusive buttons under one parent they keep
    // exactly one ticked, which lets the click handler test a single button.
    rbClienteVencto->setChecked(true);
    btnCliente = Botao(this, "btnCliente", u"F2"_s);
    btnVisualizar = Botao(this, "btnVisualizar", u"Visualizar"_s);
    btnFechar = Botao(this, "btnFechar", u"Fechar"_s);

    auto *form = new QFormLayout;
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ini);
    periodo->addWidget(fin);
    periodo->addWidget(cbTipoData);
    form->addRow(u"Período de / Até"_s, periodo);
    auto *cidade = new QHBoxLayout;
    cidade->addWidget(cbComparacao);
    cidade->addWidget(cbCidade, 1);
    form->addRow(u"Cidade"_s, cidade);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(Cliente);
    cliente->addWidget(btnCliente);
    form->addRow(u"Cliente"_s, cliente);
    form->addRow(u"Vendedor"_s, cbVendedor);
    form->addRow(u"Data Base"_s, DataBase);
    auto *relatorio = new QGroupBox(u"Relatório"_s, this);
    auto *lr = new QHBoxLayout(relatorio);
    for (QCheckBox *c : {ckPedidos, ckTitulos, ckCheques})
        lr->addWidget(c);
    auto *ordenar = new QGroupBox(u"Ordenar"_s, this);
    auto *lo = new QHBoxLayout(ordenar);
    lo->addWidget(rbClienteVencto);
    lo->addWidget(rbBairroCliente);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnFechar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    for (QCheckBox *c : {ckAberto, ckSumirPadrao, ckCartoes})
        l->addWidget(c);
    l->addWidget(relatorio);
    l->addWidget(ordenar);
    l->addLayout(botoes);
    connect(btnVisualizar, &QPushButton::clicked, this, &TF_FichaFinanc::btnVisualizarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // One search for the button and for F2 on every box listed below. An empty answer keeps the
    // customer already typed.
    const auto pesquisar = [this] {
        try {
            const QString c = PesquisarCliente(m_contexto);
            if (!c.isEmpty()) {
                Cliente->setText(c);
                Cliente->setFocus();
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    connect(btnCliente, &QPushButton::clicked, this, pesquisar);
    // F2 looks the customer up from the filter boxes and the check boxes too.
    for (QWidget *w : std::initializer_list<QWidget *>{ini, fin, cbCidade, Cliente, cbVendedor, ckAberto, ckPedidos,
                                                       ckTitulos, ckCheques, ckSumirPadrao, ckCartoes})
        F2Pesquisa(w, pesquisar);
    // Left to the end because it uses the pointers of all these widgets, which must exist by then.
    declararTeclas();
}

void TF_FichaFinanc::declararTeclas()
{
    // The controls made directly with new get their object names here; the others had theirs
    // passed to the helper that created them.
    const std::pair<const char *, QWidget *> nomes[] = {
        {"cbTipoData", cbTipoData}, {"cbComparacao", cbComparacao}, {"cbCidade", cbCidade},
        {"cbVendedor", cbVendedor}, {"DataBase", DataBase},         {"ckAberto", ckAberto},
        {"ckSumirPadrao", ckSumirPadrao}, {"ckCartoes", ckCartoes}, {"ckPedidos", ckPedidos},
        {"ckTitulos", ckTitulos},   {"ckCheques", ckCheques},       {"rbClienteVencto", rbClienteVencto},
        {"rbBairroCliente", rbBairroCliente}};
    for (const auto &[nome, w] : nomes)
        w->setObjectName(QString::fromLatin1(nome));
    // Tab and Enter go through the screen as it is laid out.
    const QList<QWidget *> ordem{ini,      fin,           cbTipoData, cbComparacao, cbCidade,        Cliente,
                                 btnCliente, cbVendedor,  DataBase,   ckAberto,     ckSumirPadrao,   ckCartoes,
                                 ckPedidos, ckTitulos,    ckCheques,  rbClienteVencto, rbBairroCliente, btnVisualizar,
                                 btnFechar};
    // Links each widget to the next, in sequence: the 19 widgets give 18 pairs, from ini and fin
    // to btnVisualizar and btnFechar. Writing the bound as i + 1 keeps the last index in range.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    ui::TeclasDaTela::de(this)
        .enterAvanca({ini, fin, cbCidade, Cliente, cbVendedor, ckAberto, ckSumirPadrao, ckCartoes, ckPedidos,
                      ckTitulos, ckCheques})
        .enterPassa({btnCliente});
}

// There is no once-only flag here: each show that counts as an opening puts the dates back to
// today.
void TF_FichaFinanc::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    const QDate hoje = m_contexto.Relogio().now().date();
    ini->setText(hoje.toString(u"dd/MM/yyyy"_s));
    fin->setText(hoje.toString(u"dd/MM/yyyy"_s));
    DataBase->setDate(hoje);
    // The opener can hand over a customer by setting the dynamic property "cliente" before the
    // dialog is shown. Without it the box is left alone.
    if (property("cliente").isValid())
        Cliente->setText(property("cliente").toString());
}

void TF_FichaFinanc::btnVisualizarClick()
{
    // Spaces alone count as no customer. The trimming serves this test only; the text goes to the
    // filter as typed.
    if (Cliente->text().trimmed().isEmpty()) {
        MensagemOK(u"Cliente não informado!"_s);
        Cliente->setFocus();
        return;
    }
    try {
        FiltroDaFicha f;
        f.cliente = Cliente->text();
        // An unreadable date throws out of the whole block, so neither the query nor the preview
        // runs and the dialog stays open for correction.
        f.ini = LerData(ini->text(), u"Período de"_s);
        f.fin = LerData(fin->text(), u"Até"_s);
        f.tipoDeData = FiltroDaFicha::TipoDeData(cbTipoData->currentIndex());
        f.cidade = cbCidade->currentText();
        f.cidadeDiferente = cbComparacao->currentIndex() == 1;
        f.vendedor = cbVendedor->currentText();
        f.somenteEmAberto = ckAberto->isChecked();
        f.pedidos = ckPedidos->isChecked();
        f.titulos = ckTitulos->isChecked();
        f.cheques = ckCheques->isChecked();
        f.sumirClientePadrao = ckSumirPadrao->isChecked();
        // The default customer's code from the configuration is passed whether or not the box that
        // hides that customer is ticked; the flag beside it carries the choice.
        f.clientePadrao = m_contexto.ConfigAtual().CODCONS();
        f.cartoes = ckCartoes->isChecked();
        // The second button needs no test of its own, since it is the one ticked whenever the
        // first is not.
        f.ordem = rbClienteVencto->isChecked() ? FiltroDaFicha::Ordem::ClienteVencto : FiltroDaFicha::Ordem::BairroCliente;
        f.base = DataBase->date();
        // The record is read completely before the report is put together, and both get the same
        // f, so the report is built under the filters the rows were read with.
        const FichaFinanceira ficha = ConsultarFicha(m_contexto.DM().Conexao(), f, m_contexto.EmpresaAtual().CDEMP());
        // The period reaches the report as the text of the two boxes joined by a space, not as the
        // dates read from them.
        const auto r = MontarFichaFinanceira(ficha, f, ini->text() + u" "_s + fin->text(), m_contexto.Relogio().now());
        m_contexto.Dialogos().Visualizar(r->build(), u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
