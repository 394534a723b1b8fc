/*
 * Holds three merge dialogs that move the records of one registration to another. The seller and
 * city dialogs only configure a shared base screen with their texts, candidate list and merge
 * function. The customer dialog is a three-page wizard of its own: origin, destination, then a
 * summary with the final button. Moving forward validates the page being left, and the last step
 * reads both codes again from the boxes of the earlier pages, so those boxes are the state the
 * pages share.
 */
#include "registers/forms/TelasDeUnificacao.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/forms/AmbienteDaUnificacao.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/AssistenteDeUnificacao.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/auxiliary/UnificacaoDeCadastros.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

// The lambda is called on the spot to build a `Variante` in which only the message for equal
// origin and destination is replaced; its other members keep their defaults.
TF_UnifVend::TF_UnifVend(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true), "TF_UnifVend", u"Unificação de Vendedores"_s,
                       u"Esta rotina irá substituir todos os processos relacionados ao vendedor de origem passando "
                       "para o vendedor de destino eliminando o primeiro."_s,
                       VendedoresUnificaveis, UnificarVendedores, parent,
                       [] {
                           Variante v;
                           v.mesmoDestino = u"O vendedor de destino não pode ser o mesmo de origem!"_s;
                           return v;
                       }())
{
}

// Passes no `Variante`, so the base screen's default applies, unlike the seller screen.
TF_UnificaCid::TF_UnificaCid(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true), "TF_UnificaCid",
                       u"Unificação do Cadastro de Cidades"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados a Cidade de origem para a de destino."_s,
                       CidadesUnificaveis, UnificarCidades, parent)
{
}

namespace {

// The order matters: `carregar` fills the boxes by position from the list the query returns, so a
// label moved here would sit beside another column's value.
const char *const Rotulos[] = {"Nome", "CNPJ - CPF", "Insc. Estadual/RG", "Endereço", "Bairro",
                               "CEP",  "Cidade",     "UF",                "DDD"};

enum LinhaDoResumo { Vendas, Cheques, Ofs, Titulos, Outros };

// Reads a code box as a number, giving 0 for blank, non-numeric or overflowing text: " 12 " gives
// 12, "12a" gives 0. Callers treat 0 as no customer.
int codigoDe(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Builds the part common to the origin and destination pages: the code box, its search button and
// nine read-only boxes. It installs a QVBoxLayout on `pagina`, which the constructor relies on
// when it casts the layout to put a title on top.
TF_unifCli::Pagina TF_unifCli::criarPagina(QWidget *pagina, const char *nomeDoCodigo)
{
    Pagina p;
    auto *teclas = findChild<TeclasDoCadastro *>();
    auto *f = new QFormLayout;
    p.codigo = CaixaDoCadastro(pagina, nomeDoCodigo, 9);
    teclas->SomenteNumeros(p.codigo);
    teclas->Avancar(p.codigo);
    p.consulta = new QPushButton(u"F2"_s, pagina);
    p.consulta->setToolTip(u"Pesquisar F4"_s);
    p.consulta->setAutoDefault(false);
    // Enter goes past the "F2" button, which F2 stands for.
    ui::TeclasDaTela::de(this).enterPassa({p.consulta});
    auto *linha = new QHBoxLayout;
    linha->addWidget(p.codigo);
    linha->addWidget(p.consulta);
    f->addRow(u"Código"_s, linha);
    for (const char *r : Rotulos) {
        auto *e = new QLineEdit(pagina);
        e->setReadOnly(true);
        // Without focus these boxes drop out of the tab order, leaving just the code and the
        // buttons to stop at.
        e->setFocusPolicy(Qt::NoFocus);
        f->addRow(QString::fromUtf8(r), e);
        p.campos << e;
    }
    auto *v = new QVBoxLayout(pagina);
    v->addLayout(f);
    return p;
}

TF_unifCli::TF_unifCli(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_unifCli"_s);
    setWindowTitle(u"Unificação de Clientes"_s);
    // Must exist before the first `criarPagina`, which looks it up with `findChild` and uses the
    // result without a null check. The dialog owns it as parent.
    new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    ui::AvisoDePerigo(this, raiz,
                      {u"Nesta rotina estaremos transportando toda movimentação do cliente de origem para o cliente "
                       "de destino, eliminando o primeiro, certifique-se que o CNPJ de ambos são iguais para "
                       "continuar..."_s});

    paginas = new QStackedWidget(this);
    raiz->addWidget(paginas);

    auto *pIni = new QWidget(paginas);
    pIni->setObjectName(u"ini"_s);
    ini = criarPagina(pIni, "Edit1");
    auto *bIni = new QHBoxLayout;
    static_cast<QVBoxLayout *>(pIni->layout())->insertWidget(0, new QLabel(u"Origem"_s, pIni));
    pIni->layout()->addItem(bIni);
    bIni->addStretch();
    BitBtn2 = BotaoDaBarra(pIni, bIni, "BitBtn2", u"Avançar"_s);
    paginas->addWidget(pIni);

    auto *pMeio = new QWidget(paginas);
    pMeio->setObjectName(u"meio"_s);
    meio = criarPagina(pMeio, "Edit2");
    static_cast<QVBoxLayout *>(pMeio->layout())->insertWidget(0, new QLabel(u"Destino"_s, pMeio));
    auto *bMeio = new QHBoxLayout;
    pMeio->layout()->addItem(bMeio);
    bMeio->addStretch();
    BitBtn3 = BotaoDaBarra(pMeio, bMeio, "BitBtn3", u"Voltar"_s);
    BitBtn4 = BotaoDaBarra(pMeio, bMeio, "BitBtn4", u"Avançar"_s);
    paginas->addWidget(pMeio);

    auto *pFim = new QWidget(paginas);
    pFim->setObjectName(u"fim"_s);
    auto *vFim = new QVBoxLayout(pFim);
    vFim->addWidget(new QLabel(u"Conclusão"_s, pFim));
    resumo = GradeDoCadastro(pFim, "resumo", {u"Movimento"_s, u"Registros"_s, u"Processado"_s});
    resumo->setRowCount(5);
    // Row order is tied to the `contagens` array in `BitBtn4Click`, which writes its counts by the
    // same index.
    const QStringList linhas{u"Nº  de Vendas"_s, u"Qtde Cheques"_s, u"Nº de OFs"_s, u"Nº de Títulos a Receber"_s,
                             u"Outros Lançamentos"_s};
    for (int i = 0; i < 5; ++i)
        resumo->setItem(i, 0, new QTableWidgetItem(linhas[i]));
    vFim->addWidget(resumo);
    chkExcluir = new QCheckBox(u"Excluir o cliente de origem"_s, pFim);
    chkExcluir->setObjectName(u"chkExcluir"_s);
    chkExcluir->setChecked(true);
    vFim->addWidget(chkExcluir);
    auto *bFim = new QHBoxLayout;
    vFim->addLayout(bFim);
    bFim->addStretch();
    BitBtn5 = BotaoDaBarra(pFim, bFim, "BitBtn5", u"Voltar"_s);
    BitBtn6 = BotaoDaBarra(pFim, bFim, "BitBtn6", u"Concluir"_s);
    paginas->addWidget(pFim);

    auto *teclas = findChild<TeclasDoCadastro *>();
    // The lambdas keep pointers to the members `ini` and `meio`, not copies, so they see the
    // widgets of the page they belong to for as long as the dialog lives.
    for (Pagina *p : {&ini, &meio}) {
        teclas->AoF2(p->codigo, [this, p] { consultar(*p); });
        connect(p->consulta, &QPushButton::clicked, this, [this, p] { consultar(*p); });
        connect(p->codigo, &QLineEdit::editingFinished, this, [this, p] {
            // Leaving an empty box does nothing, and an unknown code just blanks the details; the
            // "not found" message is left to the advance buttons.
            if (!p->codigo->text().trimmed().isEmpty())
                carregar(*p);
        });
    }
    connect(BitBtn2, &QPushButton::clicked, this, &TF_unifCli::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { paginas->setCurrentIndex(0); });
    connect(BitBtn4, &QPushButton::clicked, this, &TF_unifCli::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { paginas->setCurrentIndex(1); });
    connect(BitBtn6, &QPushButton::clicked, this, &TF_unifCli::BitBtn6Click);
}

// Runs while `ini` and `meio` still exist; the child widgets are deleted later, by the QWidget
// base destructor, when those members are already gone.
TF_unifCli::~TF_unifCli()
{
    DesligarDoFormulario(this);
}

void TF_unifCli::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    paginas->setCurrentIndex(0);
    ini.codigo->setFocus();
}

// Shows the customer whose code is in the page's box. False covers an unusable code, a customer
// not found and a database error, the last already reported here. The boxes are cleared first, so
// a failed load never leaves the previous customer's data beside a new code.
bool TF_unifCli::carregar(Pagina &p)
{
    for (QLineEdit *c : p.campos)
        c->clear();
    const int codigo = codigoDe(p.codigo);
    if (codigo <= 0)
        return false;
    try {
        const std::optional<QStringList> dados =
            ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).DadosParaUnificar(codigo);
        if (!dados)
            return false;
        // Stops at the shorter of the two lists, so a result with fewer columns leaves the
        // remaining boxes blank.
        for (int i = 0; i < p.campos.size() && i < dados->size(); ++i)
            p.campos[i]->setText(dados->at(i));
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

void TF_unifCli::consultar(Pagina &p)
{
    const QString codigo = ConsultarCodigoNaTabela(
        m_contexto, u"t_cli"_s,
        {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s},
        {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s},
        u"cdcli"_s);
    if (codigo.isEmpty())
        return;
    p.codigo->setText(codigo);
    // `setText` does not emit `editingFinished`, so the details have to be loaded explicitly.
    carregar(p);
    p.codigo->setFocus();
}

void TF_unifCli::BitBtn2Click()
{
    if (ini.codigo->text().trimmed().isEmpty()) {
        MensagemOK(u"Favor informar o cliente"_s);
        ini.codigo->setFocus();
        return;
    }
    // Loads again instead of trusting what is displayed, since the customer must exist at the
    // moment of advancing.
    if (!carregar(ini)) {
        MensagemOK(u"Cliente não encontrado!"_s);
        ini.codigo->setFocus();
        return;
    }
    paginas->setCurrentIndex(1);
    meio.codigo->setFocus();
}

void TF_unifCli::BitBtn4Click()
{
    if (meio.codigo->text().trimmed().isEmpty()) {
        MensagemOK(u"Favor informar o cliente"_s);
        meio.codigo->setFocus();
        return;
    }
    // Compares numbers, not text, so "007" and "7" count as the same customer.
    if (codigoDe(meio.codigo) == codigoDe(ini.codigo)) {
        MensagemOK(u"O destino não pode ser o mesmo de origem!"_s);
        meio.codigo->setFocus();
        return;
    }
    if (!carregar(meio)) {
        MensagemOK(u"Cliente não encontrado!"_s);
        meio.codigo->setFocus();
        return;
    }
    ResumoDoMovimento r;
    try {
        // Counts the origin's movement only, as that is what will be transferred. On an error the
        // wizard stays on the destination page.
        r = ResumirMovimento(MovimentoDoCliente(m_contexto.DM().Conexao(), codigoDe(ini.codigo)));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Brazilian grouping: 1234 is shown as "1.234".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const qint64 contagens[] = {r.vendas, r.cheques, r.ofs, r.titulos, r.outros};
    for (int i = 0; i < 5; ++i) {
        resumo->setItem(i, 1, new QTableWidgetItem(br.toString(contagens[i])));
        resumo->setItem(i, 2, new QTableWidgetItem(u"Não"_s));
    }
    paginas->setCurrentIndex(2);
    BitBtn5->setFocus();
}

// Performs the merge after the user confirms the password; failing that confirmation closes the
// whole dialog with nothing changed.
void TF_unifCli::BitBtn6Click()
{
    if (!shell::ConfirmarSenhaDoUsuario(m_contexto)) {
        close();
        return;
    }
    try {
        m_contexto.DM().ExibirStatusProcessamento({}, u"\nProcessando, aguarde..."_s);
        // The destructor hides the status on leaving the `try` block, by success or by exception.
        // On an error that happens before the `catch` body runs, so the message does not appear
        // with the status still up.
        struct Ocultar
        {
            TDM &dm;
            ~Ocultar() { dm.OcultarStatusProcessamento(); }
        } ocultar{m_contexto.DM()};
        UnificarClientes(m_contexto.DM().Conexao(), codigoDe(ini.codigo), codigoDe(meio.codigo),
                         chkExcluir->isChecked(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The dialog stays open with the rows still at "Não", so the user can go back or try
        // again.
        return;
    }
    QFont negrito = resumo->font();
    negrito.setBold(true);
    // Reached only when the merge returned without an error; the five rows are marked together,
    // whatever their counts, not as each kind is processed.
    for (int i = 0; i < 5; ++i) {
        auto *ok = new QTableWidgetItem(u"OK"_s);
        ok->setFont(negrito);
        resumo->setItem(i, 2, ok);
    }
    MensagemOK(u"Concluído!"_s);
    close();
}

} // namespace vx::registers
