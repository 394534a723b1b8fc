/*
 * Builds the cash register dialogs and other payment dialogs, then registers them and further
 * sales screens by name for the menu. A dialog reads its fields, hands the values to a database
 * class built on the context's connection, and shows any Error in a box. VerificarCaixaDoOperador
 * joins the opening and closing dialogs: PassosNaTela answers the questions of the check by
 * running them. Opening, closing and cancelling report back through members such as abriu, fechou
 * or confirmou, which the caller reads once exec returns. Tf_CaixaSupRet goes through a fixed
 * order when saving: limits, authorisation, question, recording, then printing.
 */
#include "sales/forms/TF_TesteViewCliente.h"
#include "core/ui/AberturaDaJanela.h"
#include "sales/forms/TelasDoCaixa.h"
#include "sales/forms/ImpressaoDaOrdemDaColeta.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"
#include "sales/forms/TelasDaRentabilidade.h"
#include "sales/forms/Tf_Rentabilidade.h"
#include "sales/forms/Tf_LancCx.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/report/widgets/ReportPreview.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/forms/TF_BaixarTit.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/TF_ConsultaDeprecos.h"
#include "sales/forms/TF_CadZizItens.h"
#include "sales/forms/TF_NovoPDV.h"
#include "sales/forms/Tf_comanda.h"
#include "sales/forms/TF_PDV.h"
#include "sales/forms/TF_PDVDefineTab.h"
#include "sales/forms/TF_AgruparVendas.h"
#include "sales/forms/TF_ComissaoVen.h"
#include "sales/forms/Tf_AlteraVenda.h"
#include "sales/forms/TF_InforVendas.h"
#include "sales/forms/Tf_troca.h"
#include "sales/forms/Tf_CancelVendas.h"
#include "sales/forms/Tf_ConsFaturamento.h"
#include "sales/forms/TF_ConsProposta.h"
#include "sales/forms/FinalizacaoNaTela.h"
#include "sales/forms/TForm_Vendas.h"
#include "sales/forms/TF_Info_cli.h"
#include "sales/forms/TF_VendasOtica.h"
#include "sales/forms/Tf_ConfLocais.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/CflSys.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "finance/receivables/Recibo.h"
#include "sales/cash/CancelamentoDeOrdem.h"
#include "sales/cash/FechamentoDeCaixa.h"
#include "sales/cash/TF_RelColeta.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/AberturasDoPedido.h"
#include "sales/forms/TF_RelOrcamento.h"
#include "sales/forms/TF_RelPropostaLivre.h"
#include "sales/forms/Tf_relatorio.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx::sales {

namespace {

// Makes a line edit owned by dono and gives it an object name, so the control can be found by name
// as well as through its member. It isn't placed in a layout here; the caller does that. With
// senha set the typed characters are masked.
QLineEdit *campo(QWidget *dono, const char *nome, bool senha = false)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (senha)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

using ui::controles::botao;
using ui::controles::ehEnter;

// Collects company, user code and the user's EMPCX in the member order of OperadorDoCaixa, which
// is filled by position. The user code is trimmed, as it is wherever this code reads CDUSU, so
// that padding can't make the same operator look like two.
OperadorDoCaixa operadorDo(shell::IContextoDoMenu &c)
{
    return {c.EmpresaAtual().CDEMP(), c.UsuarioAtual().CDUSU().trimmed(), c.UsuarioAtual().EMPCX()};
}

// Gathers what both closing dialogs hand to FechamentoDeCaixa. The user comes in as a parameter
// because they take it from different places: Tf_FechaCaixa from UsuarioAtual, TF_EncerraCX from
// the session. The INTDIRLIVCX flag is trimmed and raised before the comparison, so " s " counts
// as "S" and a blank one as false.
DadosDoFechamento dadosDoFechamento(shell::IContextoDoMenu &c, const QString &usuario)
{
    return {c.EmpresaAtual().CDEMP(), usuario, c.ConfigAtual().CODDIN(),
            c.ConfigAtual().INTDIRLIVCX().trimmed().toUpper() == u"S",
            CodigoDoPortador(c.UsuarioAtual().PORTADOR(), c.ConfigAtual().CODCARTEIRA())};
}

} // namespace

// One text for the two dialogs that accept digits only, the opening balance and the number of
// instalments, so both refuse a wrong key in the same words.
QString MensagemSomenteNumeros()
{
    return QStringLiteral("\nInforme somente números!");
}

// ---- TFormAberturaCaixa ----

TFormAberturaCaixa::TFormAberturaCaixa(RegistroDeCaixa &registro, OperadorDoCaixa operador, QString computador,
                                       QWidget *parent)
    : QDialog(parent), m_registro(registro), m_operador(std::move(operador)), m_computador(std::move(computador))
{
    // The dialog keeps a reference to the RegistroDeCaixa it was given and uses it only when the
    // button is pressed, so that object has to live as long as the dialog does. PassosNaTela meets
    // this by running the dialog within one call.
    setObjectName(QStringLiteral("FormAberturaCaixa"));
    setWindowTitle(QStringLiteral("Saldo Inicial"));
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informe o valor do Saldo Inicial"), this));
    EdtSaldo = campo(this, "EdtSaldo");
    EdtSaldo->setText(QStringLiteral("0,00"));
    EdtSaldo->setAlignment(Qt::AlignRight);
    EdtSaldo->installEventFilter(this);
    lay->addWidget(EdtSaldo);
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("Abrir Caixa"));
    // Reached by Tab only: a click on it leaves the keyboard in the amount,
    // so the press reads it once (and refuses it once) rather than the
    // leaving of the field first and the press after.
    BitBtn1->setFocusPolicy(Qt::TabFocus);
    lay->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAberturaCaixa::BitBtn1Click);
    // The point is a thousands point here, dropped when the balance is read;
    // no minus sign: a register never opens below zero.
    ui::TeclasDaTela::de(this)
        .somenteDigitos(EdtSaldo, MensagemSomenteNumeros(), QStringLiteral(",."))
        .enterFaz(EdtSaldo, [this] {
            BitBtn1Click();
            return false;
        });
}

// Clears abriu when the window really opens, as judged by AberturaDaJanela. Other show events go
// straight to the base class, so a result already obtained isn't wiped by them.
void TFormAberturaCaixa::showEvent(QShowEvent *e)
{
    if (!ui::AberturaDaJanela(e)) {
        QDialog::showEvent(e);
        return;
    }
    abriu = false;
    QDialog::showEvent(e);
}

// Only watches the amount field; the event is passed on to the base class in every case, so the
// line edit still does its own focus handling.
bool TFormAberturaCaixa::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtSaldo && e->type() == QEvent::FocusIn) {
        // The amount is typed over on entry (the "0,00" it opens with, or a
        // refused one when its box closes); a click places the cursor.
        if (static_cast<QFocusEvent *>(e)->reason() != Qt::MouseFocusReason)
            EdtSaldo->selectAll();
    } else if (o == EdtSaldo && e->type() == QEvent::FocusOut) {
        // Left for another control of the form only: the keyboard going to
        // a box (the refusal of "Abrir Caixa" itself) or to another window
        // does not leave the field, and would show that refusal again.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            EdtSaldoExit();
    }
    return QDialog::eventFilter(o, e);
}

// Rewrites the amount in the form TextoDoSaldoAoSair gives it. An amount it refuses stays in the
// field as typed, and the focus comes back with a reason other than the mouse, which makes
// eventFilter select the whole text.
void TFormAberturaCaixa::EdtSaldoExit()
{
    try {
        EdtSaldo->setText(TextoDoSaldoAoSair(EdtSaldo->text()));
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        // Back to the refused amount, which the next key types over.
        EdtSaldo->setFocus();
    }
}

// Reads the balance again from the field instead of relying on EdtSaldoExit, because Enter in the
// amount arrives here without the field having been left. On an Error the dialog stays open, abriu
// stays as it was and the operator can correct the amount.
void TFormAberturaCaixa::BitBtn1Click()
{
    try {
        // A blank field opens with 0,00; a negative one never does.
        Currency saldo = LerSaldoDigitado(EdtSaldo->text());
        if (saldo.isNegative())
            saldo = {};
        const RegistroDeCaixa::Abertura a = m_registro.AbrirCaixa(m_operador, saldo, m_computador);
        // The number and the result are stored before any message, so they hold whether the
        // register was opened now or found open. In the second case abriu is true as well: the
        // operator may go on, and the box only tells that the typed balance was not recorded.
        codabe = a.codabe;
        abriu = true;
        if (!a.novo)
            MensagemOK(QStringLiteral("O caixa %1 já havia sido aberto em outro terminal; o saldo inicial digitado "
                                      "não foi gravado.").arg(a.codabe));
        accept();
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        EdtSaldo->setFocus();
    }
}

// ---- the open-register check ----

namespace {

// Carries out on screen the steps VerificarCaixaAberto asks for, so the check itself needs no
// dialog. It holds references to the context and the register and owns neither; it is meant to
// live no longer than the call that creates it.
class PassosNaTela final : public IPassosDaVerificacao
{
public:
    PassosNaTela(shell::IContextoDoMenu &c, QWidget *dono, RegistroDeCaixa &r) : m_c(c), m_dono(dono), m_registro(r) {}
    bool PerguntarSeEncerra(const QString &pergunta) override { return MensagemSimNao(pergunta) == 1; }
    // Runs the operator closing for the given register and answers with fechou, not with the
    // dialog's own result. Cancelling, closing the window or a failed closing therefore all give
    // false.
    bool EncerrarCaixa(const CaixaRegistrado &caixa) override
    {
        Tf_FechaCaixa f(m_c, m_dono);
        f.codabecaixa = QString::number(caixa.codabe);
        f.impressora = m_c.EmpresaAtual().IMPRESSORAPDV();
        f.execute(caixa);
        return f.fechou;
    }
    void Avisar(const QString &m) override { MensagemOK(m); }
    // Opens the register through the same RegistroDeCaixa the check works with. The answer is
    // abriu, so leaving the dialog without opening gives false.
    bool AbrirCaixa() override
    {
        TFormAberturaCaixa f(m_registro, operadorDo(m_c), NomeDoComputador(), m_dono);
        f.exec();
        return f.abriu;
    }

private:
    shell::IContextoDoMenu &m_c;
    QWidget *m_dono;
    RegistroDeCaixa &m_registro;
};

} // namespace

// Tells whether the operator may go on to the sale, running the closing and opening dialogs on the
// way if the check asks for them. Any Error is shown and becomes false, so a failed check never
// lets the caller proceed.
bool VerificarCaixaDoOperador(shell::IContextoDoMenu &contexto, QWidget *dono, int *codabe)
{
    try {
        RegistroDeCaixa registro(contexto.DM().Conexao(), contexto.Relogio());
        PassosNaTela passos(contexto, dono, registro);
        const ResultadoDaVerificacao r = VerificarCaixaAberto(registro, operadorDo(contexto), passos);
        // The register number is optional for the caller, who may pass null. It is written
        // whenever the check finishes, even if the answer is not to proceed; after an Error the
        // caller's variable keeps its old value.
        if (codabe)
            *codabe = r.codabe;
        return r.prosseguir;
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        return false;
    }
}

// ---- Tf_FechaCaixa ----

Tf_FechaCaixa::Tf_FechaCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    // Builds the controls only; the dialog isn't tied to a register yet. Preparar has to run
    // before the operator confirms, either through execute or directly, as the registration by
    // name does.
    setObjectName(QStringLiteral("f_FechaCaixa"));
    setWindowTitle(QStringLiteral("Encerrar o Caixa"));
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QFormLayout(this);
    stUsuario = new QLabel(this);
    stUsuario->setObjectName(QStringLiteral("stUsuario"));
    senha = campo(this, "senha", true);
    lay->addRow(QStringLiteral("Usuário"), stUsuario);
    lay->addRow(QStringLiteral("Senha"), senha);
    auto *confirmar = botao(this, "Confirmar", QStringLiteral("Confirmar"));
    auto *cancela = botao(this, "Cancela", QStringLiteral("Cancelar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(confirmar);
    linha->addWidget(cancela);
    lay->addRow(linha);
    connect(confirmar, &QPushButton::clicked, this, &Tf_FechaCaixa::ConfirmarClick);
    ui::TeclasDaTela::de(this).enterFaz(senha, [this] {
        ConfirmarClick();
        return false;
    });
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

// Ties the dialog to one register and forgets the result of an earlier run. The user shown is the
// one logged in, and ConfirmarClick later checks the password against this label, so the label is
// part of the data and not just decoration.
void Tf_FechaCaixa::Preparar(const CaixaRegistrado &caixa)
{
    m_caixa = caixa;
    fechou = false;
    codabecaixa = QString::number(caixa.codabe);
    stUsuario->setText(m_contexto.UsuarioAtual().CDUSU().trimmed());
}

// Prepares and runs modally. It returns nothing: the caller reads fechou afterwards.
void Tf_FechaCaixa::execute(const CaixaRegistrado &caixa)
{
    Preparar(caixa);
    exec();
}

// Checks in a fixed order: a register was prepared, the password matches, a register is still open
// for this user, and the operator says yes. Only then is anything closed. A wrong password or a
// refused question leaves the dialog open for another try, and any Error ends in a box because an
// exception must not leave a Qt slot.
void Tf_FechaCaixa::ConfirmarClick()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        // The closing object lives for this click only, while the attempts object comes from the
        // menu context, so what it holds isn't lost between one click and the next.
        FechamentoDeCaixa f(s, m_contexto.Relogio(), &m_contexto.Tentativas());
        // Number 0 stands for no register. Trying again here could not help, so the dialog closes
        // and sends the operator back to the counter screen, which runs with a register of its
        // own.
        if (m_caixa.codabe == 0) {
            MensagemOK(QStringLiteral("Por favor saia e entre novamente na tela do PDV!!!"));
            reject();
            return;
        }
        if (!f.ConferirUsuario(stUsuario->text(), senha->text())) {
            MensagemOK(QStringLiteral("USUÁRIO/SENHA INVÁLIDOS!"));
            senha->setFocus();
            return;
        }
        const QString usuario = m_contexto.UsuarioAtual().CDUSU().trimmed();
        // Asked again at the moment of confirming, because the register may have been closed at
        // another terminal while this dialog was waiting.
        if (!f.ExisteCaixaAberto(m_contexto.EmpresaAtual().CDEMP(), usuario)) {
            MensagemOK(QStringLiteral("Não existe caixa aberto!"));
            return;
        }
        if (MensagemSimNao(QStringLiteral("Confirmar Fechamento?")) != 1)
            return;
        const DadosDoFechamento dados = dadosDoFechamento(m_contexto, usuario);
        // The totals are kept in a local, as is the opening balance read after them, because the
        // summary is shown last, when the dialog has already been accepted. fechou becomes true
        // only after both calls returned without an Error.
        const QList<TotalDoTipo> totais = f.FecharCaixaDoOperador(dados, m_caixa.codabe);
        const Currency saldoInicial = f.SaldoInicial(dados.cdemp, m_caixa.codabe);
        impressora.clear();
        codabecaixa.clear();
        fechou = true;
        accept();
        // Shown after accept, so the closing dialog is already hidden when the summary appears.
        // The object is still alive here, since exec hasn't returned to its caller yet.
        MensagemOK(FechamentoDeCaixa::Resumo(m_caixa.codabe, saldoInicial, totais));
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao fechar o caixa: ") + erro.message());
    }
}

// ---- TF_EncerraCX ----

TF_EncerraCX::TF_EncerraCX(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    // All controls are built and connected before the checks further down, because each of those
    // can leave the constructor early. The object is then still complete, with m_podeAbrir false
    // to say that it isn't to be opened.
    setObjectName(QStringLiteral("F_EncerraCX"));
    setWindowTitle(QStringLiteral("Encerrar Caixa"));
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QFormLayout(this);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText2 = new QLabel(this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    Edit1 = campo(this, "Edit1", true);
    lay->addRow(QStringLiteral("Nr Caixa"), StaticText1);
    lay->addRow(QStringLiteral("Data"), StaticText2);
    lay->addRow(QStringLiteral("Senha"), Edit1);
    auto *confirma = botao(this, "Confirma", QStringLiteral("Confirma"));
    auto *cancela = botao(this, "Cancela", QStringLiteral("Cancelar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(confirma);
    linha->addWidget(cancela);
    lay->addRow(linha);
    ui::TeclasDaTela::de(this).enterAvanca({Edit1});
    connect(confirma, &QPushButton::clicked, this, &TF_EncerraCX::ConfirmaClick);
    m_confirma = confirma;
    confirma->installEventFilter(this);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);

    // Without the terminal's line file the closing is refused; the program goes on.
    if (!QFileInfo::exists(TCflSys::arquivo())) {
        m_podeAbrir = false;
        MensagemOK(QStringLiteral("Falta definir a impressora fiscal ativa, solicite instruções do suporte do sistema!"));
        return;
    }
    // Looks up the open register of the session's user while the dialog is being built. No
    // password is checked at this point, so no attempts object is passed. Finding no register and
    // failing to read one both end with m_podeAbrir false.
    try {
        FechamentoDeCaixa f(m_contexto.DM().Conexao(), m_contexto.Relogio());
        const auto caixa = f.LerCaixaAberto(m_contexto.EmpresaAtual().CDEMP(), m_contexto.Sessao().usuario);
        if (!caixa) {
            m_podeAbrir = false;
            MensagemOK(QStringLiteral("Não existe caixa aberto!"));
            return;
        }
        // Number, password and user are kept from this reading and are what ConfirmaClick compares
        // against later; the register isn't read again when the operator confirms.
        m_codabe = caixa->codabe;
        m_senha = caixa->senha;
        m_usuario = caixa->usuario;
        StaticText1->setText(QString::number(caixa->codabe));
        StaticText2->setText(caixa->databe.toString(QStringLiteral("dd/MM/yyyy")));
    } catch (const Error &erro) {
        m_podeAbrir = false;
        MensagemOK(erro.message());
    }
}

bool TF_EncerraCX::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the password leads to "Confirma"; Enter pressed on it
    // confirms, so the closing needs no mouse.
    if (objeto == m_confirma && evento->type() == QEvent::KeyPress && ehEnter(static_cast<QKeyEvent *>(evento))) {
        m_confirma->click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Checks the typed password against the one stored with the register, not against the user's login
// as Tf_FechaCaixa does. A wrong one empties the field and leaves the dialog open; an Error from
// the closing also leaves it open, after the box.
void TF_EncerraCX::ConfirmaClick()
{
    try {
        FechamentoDeCaixa f(m_contexto.DM().Conexao(), m_contexto.Relogio(), &m_contexto.Tentativas());
        // Only number, password and user are filled in from what the constructor kept; the second
        // value, the opening date, is left empty.
        if (!f.ConferirSenhaDoCaixa({m_codabe, {}, m_senha, m_usuario}, Edit1->text())) {
            MensagemOK(QStringLiteral("Senha não confere!"));
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        // Saying no closes this dialog altogether, unlike Tf_FechaCaixa, which stays open after
        // the same answer.
        if (MensagemSimNao(QStringLiteral("Deseja Encerrar seu Caixa?")) != 1) {
            reject();
            return;
        }
        const DadosDoFechamento dados = dadosDoFechamento(m_contexto, m_contexto.Sessao().usuario);
        // Closing comes first, then the reading of the opening balance for the summary. Both
        // results are held in locals, so the dialog can be accepted before the box with the
        // summary is shown.
        const QList<TotalDoTipo> totais = f.EncerrarCaixa(dados, m_codabe);
        const Currency saldoInicial = f.SaldoInicial(dados.cdemp, m_codabe);
        accept();
        MensagemOK(FechamentoDeCaixa::Resumo(m_codabe, saldoInicial, totais));
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao encerrar o caixa: ") + erro.message());
    }
}

// ---- Tf_CaixaSupRet ----

Tf_CaixaSupRet::Tf_CaixaSupRet(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    // Builds the entry screen in three parts: the list of payment orders, the fields of one entry,
    // and the panel for checking a period. The screen ends its constructor in a ready state,
    // because one opened by its registered name doesn't go through execute.
    setObjectName(QStringLiteral("f_CaixaSupRet"));
    setWindowTitle(QStringLiteral("Lançamento de Caixa"));
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Lançamentos de Caixa"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    lay->addWidget(titulo);
    ltvColeta = new QTreeWidget(this);
    ltvColeta->setObjectName(QStringLiteral("ltvColeta"));
    ltvColeta->setRootIsDecorated(false);
    ltvColeta->setHeaderLabels({QStringLiteral("DOC."), QStringLiteral("EMISSÃO"), QStringLiteral("NOME"),
                                QStringLiteral("VALOR"), QStringLiteral("COMPUTADOR"), QStringLiteral("USUÁRIO"),
                                QStringLiteral("HORA")});
    lay->addWidget(ltvColeta);
    auto *form = new QFormLayout;
    DBEdit1 = campo(this, "DBEdit1");
    DBEdit1->setMaxLength(10);
    DBEdit2 = campo(this, "DBEdit2");
    lbdecta = new QLabel(this);
    lbdecta->setObjectName(QStringLiteral("lbdecta"));
    DBEdit3 = campo(this, "DBEdit3");
    DBEdit3->setMaxLength(60);
    DBEdit7 = campo(this, "DBEdit7");
    DBEdit5 = campo(this, "DBEdit5");
    StaticText3 = new QLabel(this);
    DBEdit6 = campo(this, "DBEdit6");
    StaticText2 = new QLabel(this);
    DBEdit4 = campo(this, "DBEdit4");
    // Puts a field and the label with its looked-up name side by side in one form row. The layout
    // moves both under the new container, and the label takes the spare width, so a long name
    // doesn't squeeze the code field.
    auto comNome = [this](QLineEdit *e, QLabel *l) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e);
        h->addWidget(l, 1);
        return w;
    };
    form->addRow(QStringLiteral("Documento......"), DBEdit1);
    form->addRow(QStringLiteral("Conta..............."), comNome(DBEdit2, lbdecta));
    form->addRow(QStringLiteral("Histórico.........."), DBEdit3);
    form->addRow(QStringLiteral("Em nome de:......"), DBEdit7);
    form->addRow(QStringLiteral("Tipo Pagto......."), comNome(DBEdit5, StaticText3));
    form->addRow(QStringLiteral("Portador..........."), comNome(DBEdit6, StaticText2));
    form->addRow(QStringLiteral("Valor................"), DBEdit4);
    lay->addLayout(form);
    chkrecibo = new QCheckBox(QStringLiteral("Imprimir recibo"), this);
    chkrecibo->setObjectName(QStringLiteral("chkrecibo"));
    lay->addWidget(chkrecibo);
    pnConferencia = new QWidget(this);
    pnConferencia->setObjectName(QStringLiteral("pnConferencia"));
    auto *per = new QHBoxLayout(pnConferencia);
    ini = campo(pnConferencia, "ini");
    fim = campo(pnConferencia, "fim");
    auto *btCaixa = botao(pnConferencia, "btCaixa", QStringLiteral("Caixa"));
    per->addWidget(ini);
    per->addWidget(fim);
    per->addWidget(btCaixa);
    lay->addWidget(pnConferencia);
    auto *botoes = new QHBoxLayout;
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    auto *fechar = botao(this, "BitBtn2", QStringLiteral("Fechar"));
    auto *novo = botao(this, "btnNovo", QStringLiteral("Novo"));
    btnCancelar = botao(this, "btnCancelar", QStringLiteral("Cancelar"));
    for (QPushButton *b : {BitBtn1, novo, btnCancelar, fechar})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    // These fields share one eventFilter for F2, F4, capital letters and the checks on leaving. A
    // field added to the screen gets none of that until it is listed here.
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit7, DBEdit5, DBEdit6, DBEdit4})
        e->installEventFilter(this);
    ini->installEventFilter(this);
    fim->installEventFilter(this);
    // The addressee is asked after the history; the payment type follows it.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, DBEdit2, DBEdit3, DBEdit5, DBEdit6, DBEdit4, ini, fim})
        .enterFaz(DBEdit7,
                  [this] {
                      DBEdit5->setFocus();
                      return false;
                  })
        .enterFaz(ltvColeta,
                  [this] {
                      ltvColetaPick();
                      return false;
                  })
        .decimal(DBEdit1)
        .decimal(DBEdit2)
        .decimal(DBEdit5)
        .decimal(DBEdit6)
        .decimal(DBEdit4);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_CaixaSupRet::BitBtn1Click);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(novo, &QPushButton::clicked, this, &Tf_CaixaSupRet::FormShow);
    connect(ltvColeta, &QTreeWidget::itemClicked, this, &Tf_CaixaSupRet::ltvColetaPick);
    // Ticking the receipt box can enable "Confirmar", for an amount that is already typed and
    // above zero. Unticking changes nothing, and a blank or unreadable amount leaves the button as
    // it was.
    connect(chkrecibo, &QCheckBox::toggled, this, [this](bool on) {
        const auto v = Currency::parse(DBEdit4->text());
        if (on && v && *v > Currency())
            BitBtn1->setEnabled(true);
    });
    // Cancels the order picked from the list. The button is enabled only for type "CL", and the
    // type is tested again here, so a click with no order or with another type does nothing.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        if (!OrdemDePagamento_ || OrdemDePagamento_->TIPO != u"CL")
            return;
        TF_CancelarOrdemPagamento c(m_contexto, this);
        c.tipo = OrdemDePagamento_->TIPO;
        // The order number is shown with seven digits, so 42 appears as "0000042". The cancelling
        // dialog reads it back from this label with toInt and gets 42 again, so the text has to
        // stay purely numeric.
        c.lbnumero->setText(QStringLiteral("%1").arg(OrdemDePagamento_->SEQ, 7, 10, QLatin1Char('0')));
        c.lbnome->setText(OrdemDePagamento_->HISTO.toUpper());
        c.lbvalor->setText(QStringLiteral("R$ ") + OrdemDePagamento_->VALOR.toString(2));
        c.exec();
        // The list is loaded again whether or not the order was cancelled. This also drops the
        // picked order and empties the fields, so a cancelled order can't stay on screen ready to
        // be confirmed.
        FormShow();
    });
    connect(btCaixa, &QPushButton::clicked, this, [this] {
        try {
            // The dates must be complete and real: 31/02 of any year gives an invalid QDate. The
            // Error thrown for that is caught just below, so it is shown in the same kind of box
            // as a database failure.
            const QDate a = QDate::fromString(ini->text(), QStringLiteral("dd/MM/yyyy"));
            const QDate b = QDate::fromString(fim->text(), QStringLiteral("dd/MM/yyyy"));
            if (!a.isValid() || !b.isValid())
                throw Error(QStringLiteral("Informe as datas do período como dd/mm/aaaa."));
            const auto c = TF_RelColeta::ConsultarCaixa(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual().CDEMP(), a, b);
            DialogService::current().openExternally(TF_RelColeta::ExportarConferencia(c));
        } catch (const Error &erro) {
            MensagemOK(erro.message());
        }
    });
    // BitBtn1Click asks for authorisation through this member and not by calling the method
    // itself, so another way of authorising can be put in its place. It has to be set before the
    // first confirmation.
    Autorizar = [this](QWidget *dono) { return autorizarPorSenha(dono); };
    FormShow();
}

// Opens the screen for one given register. Tag 2 marks this way of opening: after one saved entry
// BitBtn1Click closes the screen, even if the list still shows orders.
void Tf_CaixaSupRet::execute(int codabe)
{
    Codabecaixa = codabe;
    Tag = 2;
    FormShow();
    exec();
}

// Brings the screen back to a new, empty entry. It runs when the screen is built, from execute,
// from "Novo", after the cancelling dialog and after a saved entry that keeps the screen open.
// Codabecaixa and Tag are left alone, so the next entry still belongs to the same register.
void Tf_CaixaSupRet::FormShow()
{
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    const QString banco = CodigoDoPortador(m_contexto.UsuarioAtual().PORTADOR(), cfg.CODCARTEIRA());
    ini->setText(m_contexto.Relogio().today().toString(QStringLiteral("dd/MM/yyyy")));
    fim->setText(ini->text());
    btnCancelar->setEnabled(false);
    lbdecta->clear();
    // The picked order is dropped together with its flag. If importou stayed true, the next manual
    // entry would keep the description of its account from filling the history.
    importou = false;
    OrdemDePagamento_.reset();
    BitBtn1->setEnabled(false);
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit7, DBEdit4})
        e->clear();
    // Payment type and portador are not emptied but go back to their defaults: CODDIN from the
    // configuration, and the code CodigoDoPortador works out from the user and the configuration.
    DBEdit5->setText(QString::number(cfg.CODDIN()));
    DBEdit6->setText(banco);
    // Only the names beside the two defaults need the database. If they can't be read, the box is
    // shown and the rest of the reset goes on, with the codes already in place.
    try {
        LancamentoDeCaixa l(m_contexto.DM().Conexao(), m_contexto.Relogio());
        StaticText3->setText(l.NomeDoTipo(cfg.CODDIN()).value_or(QString()));
        StaticText2->setText(l.NomeDoPortador(banco.toInt(), {}).value_or(QString()));
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
    // The period panel needs both conditions: the company flag TRABCOLETA equal to "S" and the
    // matching menu item visible to this user. With either missing, the whole panel is hidden, its
    // dates and button included.
    pnConferencia->setVisible(m_contexto.EmpresaAtual().TRABCOLETA() == u"S"
                              && m_contexto.ItemVisivel(QStringLiteral("ConsultarRelatriosdaColeta1")));
    carregarOrdens();
}

// Fills the list so that row n of the tree is entry n of m_ordens; ltvColetaPick relies on that.
// Sorting the tree, or adding a row that isn't in m_ordens, would make a click load a different
// order.
void Tf_CaixaSupRet::carregarOrdens()
{
    ltvColeta->clear();
    m_ordens.clear();
    // Orders are listed only if the company works with them and the user has the menu item
    // enabled. Otherwise m_ordens stays empty, the list is hidden, and the screen serves for
    // typing one entry by hand.
    const bool listar = m_contexto.EmpresaAtual().FINPELOCX().trimmed() == u"S"
                        && m_contexto.ItemHabilitado(QStringLiteral("CaixaRecebimento1"));
    if (listar) {
        try {
            LancamentoDeCaixa l(m_contexto.DM().Conexao(), m_contexto.Relogio());
            m_ordens = l.CarregarOrdens(m_contexto.ConfigAtual().CODDIN(), m_contexto.ConfigAtual().CODCARTEIRA());
        } catch (const Error &erro) {
            MensagemOK(erro.message());
        }
    }
    for (const OrdemDePagamento &o : m_ordens) {
        auto *i = new QTreeWidgetItem(ltvColeta, {o.NRDOC, o.EMISSAO.toString(QStringLiteral("dd/MM/yyyy")), o.HISTO,
                                                  o.VALOR.toString(2), o.HOSTNAME, o.CDUSU, o.HORA});
        // Orders of type "PG" get a grey background in all seven columns. The loop runs to 7 to
        // match the header labels, so a new column needs the limit changed too.
        if (o.TIPO == u"PG")
            for (int c = 0; c < 7; ++c)
                i->setBackground(c, QColor(239, 239, 239));
    }
    // With no orders the list disappears and typing starts at the document number. A failed
    // reading ends the same way, since m_ordens was cleared before the attempt.
    ltvColeta->setVisible(!m_ordens.isEmpty());
    (m_ordens.isEmpty() ? static_cast<QWidget *>(DBEdit1) : ltvColeta)->setFocus();
}

// Copies the chosen order into the fields. Called by a click or by Enter in the list; with no
// current row the index is -1 and nothing happens.
void Tf_CaixaSupRet::ltvColetaPick()
{
    const int i = ltvColeta->indexOfTopLevelItem(ltvColeta->currentItem());
    if (i < 0 || i >= m_ordens.size())
        return;
    const OrdemDePagamento &o = m_ordens[i];
    // The order is kept as a copy, so it survives m_ordens being cleared on a reload. importou has
    // to be true before DBEdit2Exit is called further down, or the account's description would
    // replace the history that came with the order.
    OrdemDePagamento_ = o;
    importou = true;
    DBEdit1->setText(o.NRDOC);
    DBEdit2->setText(QString::number(o.CODRED));
    DBEdit3->setText(o.HISTO);
    // Written with two decimals and with false for the second argument, as is the amount that
    // BitBtn1Click puts back after a refusal.
    DBEdit4->setText(o.VALOR.toString(2, false));
    DBEdit5->setText(QString::number(m_contexto.ConfigAtual().CODDIN()));
    DBEdit6->setText(QString::number(m_contexto.ConfigAtual().CODCARTEIRA()));
    // Setting the text of the account field doesn't trigger the check on leaving it, so it is
    // called directly. This fills the account name and debcre, which later decides whether the
    // addressee is sought among customers or suppliers.
    DBEdit2Exit();
    btnCancelar->setEnabled(o.TIPO == u"CL");
    BitBtn1->setEnabled(o.VALOR > Currency());
    DBEdit1->setFocus();
}

// Looks up the account when the field is left. A valid one fills the label, conta and debcre, and
// its description in capitals becomes the history unless an order was picked. A blank field is
// accepted without a question, so the user can move away from it.
void Tf_CaixaSupRet::DBEdit2Exit()
{
    if (DBEdit2->text().trimmed().isEmpty())
        return;
    try {
        LancamentoDeCaixa l(m_contexto.DM().Conexao(), m_contexto.Relogio());
        const auto c = l.LerConta(DBEdit2->text().trimmed().toInt());
        if (c) {
            lbdecta->setText(c->decta);
            conta = c->decta;
            debcre = c->debcre;
            if (!importou)
                DBEdit3->setText(c->decta.toUpper());
            return;
        }
        // Emptied before the question is asked. The box takes the focus from the window, and
        // leaving the field again with the wrong code still in it would repeat the lookup; a blank
        // field returns at once.
        DBEdit2->clear();
        if (MensagemSimNao(QStringLiteral("Código inválido ou conta sintética, pesquisar o correto?")) == 1)
            consultar(DBEdit2);
        DBEdit2->setFocus();
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
}

// Shows the name of the payment type, or clears the label when the code is unknown. The wrong code
// stays in the field unless the user searches for another one.
void Tf_CaixaSupRet::DBEdit5Exit()
{
    try {
        LancamentoDeCaixa l(m_contexto.DM().Conexao(), m_contexto.Relogio());
        const std::optional<QString> nome = l.NomeDoTipo(DBEdit5->text().trimmed().toInt());
        StaticText3->setText(nome.value_or(QString()));
        if (!nome && MensagemSimNao(QStringLiteral("Código Inválido, pesquisar o correto?")) == 1)
            consultar(DBEdit5);
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
}

// Works like the payment type check, but also passes the user's own PORTADOR to the lookup, which
// FormShow leaves empty when it names the default.
void Tf_CaixaSupRet::DBEdit6Exit()
{
    try {
        LancamentoDeCaixa l(m_contexto.DM().Conexao(), m_contexto.Relogio());
        const std::optional<QString> nome =
            l.NomeDoPortador(DBEdit6->text().trimmed().toInt(), m_contexto.UsuarioAtual().PORTADOR());
        StaticText2->setText(nome.value_or(QString()));
        if (!nome && MensagemSimNao(QStringLiteral("Código Inválido, pesquisar o correto?")) == 1)
            consultar(DBEdit6);
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
}

// Leaving the amount is what normally enables "Confirmar". A blank amount becomes "0", and zero, a
// negative or an unreadable amount leaves the button as it was. With a positive one the keyboard
// moves on to the button, so the next Enter can confirm.
void Tf_CaixaSupRet::DBEdit4Exit()
{
    if (DBEdit4->text().trimmed().isEmpty())
        DBEdit4->setText(QStringLiteral("0"));
    const auto v = Currency::parse(DBEdit4->text());
    if (v && *v > Currency()) {
        BitBtn1->setEnabled(true);
        BitBtn1->setFocus();
    }
}

// Opens the search that belongs to the given field and writes the chosen code into it. The code
// isn't checked here: the field takes the focus back, and leaving it then runs its own check and
// fills the name beside it. Fields without a search return without doing anything.
void Tf_CaixaSupRet::consultar(QLineEdit *alvo)
{
    using Op = shell::FiltroDaConsulta::Operador;
    shell::PedidoDeConsulta p;
    if (alvo == DBEdit2) {
        p.tabela = QStringLiteral("t_placon");
        p.campos = {QStringLiteral("decta"), QStringLiteral("codred"), QStringLiteral("debcre")};
        p.titulos = {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Deb/Cre")};
        p.filtros = {{QStringLiteral("tipo"), Op::Igual, QStringLiteral("A")}};
        p.campoRetorno = QStringLiteral("codred");
    } else if (alvo == DBEdit5) {
        p.tabela = QStringLiteral("t_tpgto");
        p.campos = {QStringLiteral("detpg"), QStringLiteral("cdtpg")};
        p.titulos = {QStringLiteral("Descrição"), QStringLiteral("Código")};
        p.campoRetorno = QStringLiteral("cdtpg");
    } else if (alvo == DBEdit6) {
        p.tabela = QStringLiteral("t_bco");
        p.campos = {QStringLiteral("deban"), QStringLiteral("cdban")};
        p.titulos = {QStringLiteral("Descrição"), QStringLiteral("Código")};
        p.filtros = {{QStringLiteral("ativo"), Op::Diferente, QStringLiteral("N")}};
        p.campoRetorno = QStringLiteral("cdban");
    } else if (alvo == DBEdit7) {
        const int matriz = m_contexto.Sessao().matriz;
        // The account decides where the addressee is sought: debcre "C" searches customers,
        // anything else suppliers, which includes the empty value before an account is chosen.
        // LerDestinatario below repeats the same test, and the two must agree, because the
        // returned code only has meaning in the table it came from.
        if (debcre != u"C") {
            p.tabela = QStringLiteral("t_for");
            p.campos = {QStringLiteral("defor"), QStringLiteral("Fant"), QStringLiteral("cnpj_cpffor"), QStringLiteral("insc_rgfor"),
                        QStringLiteral("cdfor"), QStringLiteral("cdemp")};
            p.titulos = {QStringLiteral("Nome"), QStringLiteral("Nome Fantasia"), QStringLiteral("CNPJ/CPF"),
                         QStringLiteral("RG/I.E"), QStringLiteral("Código"), QStringLiteral("Cdemp")};
            p.campoRetorno = QStringLiteral("cdfor");
        } else {
            p.tabela = QStringLiteral("t_cli");
            p.campos = {QStringLiteral("decli"), QStringLiteral("fantcli"), QStringLiteral("endcli"), QStringLiteral("baicli"),
                        QStringLiteral("cidcli"), QStringLiteral("estcli"), QStringLiteral("cnpj_cpfcli"),
                        QStringLiteral("insc_rgcli"), QStringLiteral("cdcli"), QStringLiteral("cdemp")};
            p.titulos = {QStringLiteral("Nome"), QStringLiteral("Fantasia"), QStringLiteral("Endereço"), QStringLiteral("Bairro"),
                         QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("CNPJ/CPF"), QStringLiteral("I.E/RG"),
                         QStringLiteral("Código"), QStringLiteral("Emp")};
            p.campoRetorno = QStringLiteral("cdcli");
        }
        // Both addressee searches are limited to the head company of the session, and the chosen
        // code is later read back with that same company.
        p.filtros = {{QStringLiteral("cdemp"), Op::Igual, matriz}};
    } else {
        return;
    }
    QString valor;
    try {
        valor = m_contexto.Dialogos().Consultar(p).valor;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // An empty value means nothing was chosen. The field keeps its text and only gets the focus
    // back.
    if (valor.isEmpty()) {
        alvo->setFocus();
        return;
    }
    if (alvo == DBEdit7) {
        // The addressee's name goes into the field, the rest rides along for the receipt.
        try {
            if (const auto d = LerDestinatario(m_contexto.DM().Conexao(), debcre == u"C", valor.toInt(),
                                               m_contexto.Sessao().matriz)) {
                destinatario = *d;
                DBEdit7->setText(d->nomefor.toUpper());
            }
        } catch (const Error &erro) {
            MensagemOK(erro.message());
        }
    } else {
        alvo->setText(valor);
    }
    alvo->setFocus();
}

// Handles keys for the fields first, then the checks on leaving. A key it has dealt with returns
// true and doesn't reach the field; the focus events always go on to the base class.
bool Tf_CaixaSupRet::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *ed = qobject_cast<QLineEdit *>(o);
        // F2 is taken in any of the watched fields, also in those that have no search, where
        // consultar simply returns. F4 jumps to the first date of the period panel.
        if (ed && k->key() == Qt::Key_F2) {
            consultar(ed);
            return true;
        }
        if (ed && k->key() == Qt::Key_F4) {
            ini->setFocus();
            return true;
        }
        // Typed small letters go into the history and the addressee as capitals: "a" is swallowed
        // and "A" inserted, which also replaces a selection and respects the maximum length.
        // Pasted text doesn't come through here, so BitBtn1Click raises both fields again before
        // using them.
        if ((ed == DBEdit3 || ed == DBEdit7) && !k->text().isEmpty() && k->text().at(0).isLetter()
            && k->text() != k->text().toUpper()) {
            ed->insert(k->text().toUpper());
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut) {
        if (o == DBEdit2)
            DBEdit2Exit();
        else if (o == DBEdit5)
            DBEdit5Exit();
        else if (o == DBEdit6)
            DBEdit6Exit();
        else if (o == DBEdit4)
            DBEdit4Exit();
    }
    return QDialog::eventFilter(o, e);
}

// Asks for a user and password in the supervisor dialog, in the mode for cash entries. A failure
// counts as not authorised, so nothing is recorded when the check can't be made.
bool Tf_CaixaSupRet::autorizarPorSenha(QWidget *)
{
    shell::PedidoDeLiberacao pedido;
    pedido.modo = shell::ModoLancamentoDeCaixa;
    pedido.titulo = QStringLiteral("Autorização do Lançamento");
    pedido.esconderInformado = true;
    pedido.larguraDosCampos = 180;
    try {
        return m_contexto.Dialogos().LiberaDesconto(pedido).ok;
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        return false;
    }
}

// Saves the entry on the screen. Limits, authorisation and question come before Gravar, and each
// can end the method with nothing recorded and the typed fields still there. After Gravar the
// entry stands, so trouble in printing is reported but doesn't undo it.
void Tf_CaixaSupRet::BitBtn1Click()
{
    EntradaDeCaixa e;
    e.modo = modo();
    e.codabe = Codabecaixa;
    e.nrdoc = DBEdit1->text().trimmed();
    e.codred = DBEdit2->text().trimmed().toInt();
    e.histo = DBEdit3->text().trimmed().toUpper();
    e.cdtpg = DBEdit5->text().trimmed().toInt();
    e.cdban = DBEdit6->text().trimmed().toInt();
    // Points are taken as thousands separators and removed, so "1.234,56" is read as 1234,56. Text
    // that can't be read becomes zero and goes on to ConferirLimites like any other amount.
    e.valor = Currency::parse(QString(DBEdit4->text()).remove(u'.')).value_or(Currency());
    // The order goes along only when the fields came from one. Without it the entry is recorded as
    // typed by hand.
    if (importou)
        e.ordem = OrdemDePagamento_;
    try {
        LancamentoDeCaixa::ConferirLimites(e);
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        // After a refused limit the amount returns to that of the picked order, or to blank for a
        // manual entry. The other fields keep what was typed.
        DBEdit4->setText(OrdemDePagamento_ ? OrdemDePagamento_->VALOR.toString(2, false) : QString());
        DBEdit4->setFocus();
        return;
    }
    if (!Autorizar(this)) {
        MensagemOK(QStringLiteral("\nSeu usuário ou senha não estão corretos!"));
        return;
    }
    if (MensagemSimNao(QStringLiteral("Salvar Lançamento?")) != 1)
        return;
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    int nrlan = 0;
    try {
        LancamentoDeCaixa l(m_contexto.DM().Conexao(), m_contexto.Relogio());
        // Gives the number of the entry, which the slip prints. That is why the lines are put
        // together only after the recording.
        nrlan = l.Gravar(e, {emp.CDEMP(), m_contexto.UsuarioAtual().CDUSU().trimmed(), NomeDoComputador()});
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao gravar o lançamento: ") + erro.message());
        return;
    }
    // The data is filled by position, so the order of these values must follow the members of the
    // structure. Number, amount and history come from what was recorded, while the account name
    // and the addressee are still read from the screen, before FormShow clears it.
    const QStringList linhas = LinhasDaRetirada({lbdecta->text(), emp.CNPJEMP(), emp.FANTEMP(), emp.ENDEMP(), emp.NUMEMP(),
                                                 emp.BAIEMP(), emp.CIDEMP(), emp.ESTEMP(), nrlan, e.valor, e.histo,
                                                 DBEdit7->text().trimmed().toUpper(), e.registro(),
                                                 m_contexto.Relogio().now()});
    try {
        m_contexto.Dialogos().Imprimir(linhas, QStringLiteral("Impressão da Retirada"));
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
    if (chkrecibo->isChecked())
        imprimirRecibo(e);
    // Cleared only after the receipt, which reads debcre and destinatario. Left in place, they
    // would carry the addressee of this entry into the receipt of the next one.
    debcre.clear();
    conta.clear();
    destinatario = {};
    // Read before FormShow, which may hide the list. With orders on screen, and not opened through
    // execute, the screen stays for the next order; otherwise one saved entry is all it was opened
    // for and it closes.
    const bool lista = ltvColeta->isVisible();
    if (!lista || Tag == 2) {
        accept();
        return;
    }
    FormShow();
}

// Builds the receipt from the recorded entry, the session's company and the addressee found by the
// search. An addressee typed by hand reaches it by name only, from DBEdit7, as destinatario is
// filled nowhere else but in consultar.
void Tf_CaixaSupRet::imprimirRecibo(const EntradaDeCaixa &e)
{
    finance::DadosDoRecibo r = PreencherRecibo({debcre, DBEdit7->text(), e.histo, e.valor, m_contexto.Sessao().fantasia,
                                                m_contexto.Sessao().CNPJ, destinatario});
    bool ok = false;
    const QString assinante = QInputDialog::getText(this, QStringLiteral("Qual o nome da pessoa que irá assinar o recibo"),
                                                    QStringLiteral("Informe aqui:"), QLineEdit::Normal, QString(), &ok);
    // Cancelling the question or leaving it blank keeps the signer that PreencherRecibo set. The
    // receipt is shown in either case.
    if (ok && !assinante.trimmed().isEmpty())
        r.assinante = assinante.trimmed();
    report::ReportPreview(finance::MontarRecibo(r)->build(), this).exec();
}

// ---- TF_CancelarOrdemPagamento ----

TF_CancelarOrdemPagamento::TF_CancelarOrdemPagamento(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    // The caller fills tipo and the three labels before exec. The number label is read back when
    // the user confirms, so it must hold the order number and not just a text for display.
    setObjectName(QStringLiteral("F_CancelarOrdemPagamento"));
    setWindowTitle(QStringLiteral("Ordem de Pagamento"));
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QFormLayout(this);
    lay->addRow(new QLabel(QStringLiteral("Cancelar"), this));
    lbnumero = new QLabel(this);
    lbnome = new QLabel(this);
    lbvalor = new QLabel(this);
    lay->addRow(QStringLiteral("Número:"), lbnumero);
    lay->addRow(QStringLiteral("Nome:"), lbnome);
    lay->addRow(QStringLiteral("Valor:"), lbvalor);
    lay->addRow(new QLabel(QStringLiteral("Autenticação"), this));
    edtusuario = campo(this, "edtusuario");
    edtsenha = campo(this, "edtsenha", true);
    edtmotivo = campo(this, "edtmotivo");
    lay->addRow(QStringLiteral("Usuário:"), edtusuario);
    lay->addRow(QStringLiteral("Senha:"), edtsenha);
    lay->addRow(QStringLiteral("Motivo"), edtmotivo);
    auto *salvar = botao(this, "btnSalvar", QStringLiteral("Confirmar"));
    auto *fechar = botao(this, "btnFechar", QStringLiteral("Fechar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(salvar);
    linha->addWidget(fechar);
    lay->addRow(linha);
    for (QLineEdit *e : {edtmotivo, edtusuario})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            // setText moves the cursor to the end, so its position is saved and restored; without
            // this, correcting a letter in the middle would throw the cursor out of place.
            // textEdited answers to typing and not to setText, so the handler doesn't call itself.
            const int c = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(c);
        });
    // The reason first, then who authorises it, then "Confirmar".
    setTabOrder(edtmotivo, edtusuario);
    setTabOrder(edtusuario, edtsenha);
    setTabOrder(edtsenha, salvar);
    ui::TeclasDaTela::de(this).enterAvanca({edtmotivo, edtusuario, edtsenha});
    connect(salvar, &QPushButton::clicked, this, &TF_CancelarOrdemPagamento::btnSalvarClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    edtmotivo->setFocus();
}

// Cancels with the user and password typed in this dialog, passing the logged-in user separately.
// The checks are made inside Cancelar, which reports a refusal as an Error; the dialog then stays
// open, and it is accepted only after success.
void TF_CancelarOrdemPagamento::btnSalvarClick()
{
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    try {
        CancelamentoDeOrdem c(m_contexto.DM().Conexao(), m_contexto.Relogio(), &m_contexto.Tentativas());
        c.Cancelar({lbnumero->text().toInt(), tipo, st, nrlan, codcx}, edtmotivo->text(), edtusuario->text(),
                   edtsenha->text(), m_contexto.UsuarioAtual().CDUSU().trimmed(), m_contexto.EmpresaAtual().CDEMP(),
                   NomeDoComputador(), {cfg.CTAESTORNOCRED(), cfg.CTAESTORNODEB()});
    } catch (const Error &erro) {
        // The field to correct is chosen by the exact wording of the message. If the text about
        // the missing reason changes where it is raised, this comparison has to change with it, or
        // the focus goes to the user field instead.
        MensagemOK(erro.message());
        (erro.message() == u"O motivo é obrigatório!" ? edtmotivo : edtusuario)->setFocus();
        return;
    }
    MostraMensagem(QStringLiteral("Cancelado com sucesso!!!"));
    accept();
}

// ---- Tfrmconsultarcheque ----

Tfrmconsultarcheque::Tfrmconsultarcheque(shell::IContextoDoMenu &contexto, QString ven, int cli, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_ven(std::move(ven)), m_cli(cli)
{
    // The sale and the customer are fixed when the dialog is built, and the cheques are read at
    // once. "Voltar" accepts, since each removal has already been made by then.
    setObjectName(QStringLiteral("frmconsultarcheque"));
    setWindowTitle(QStringLiteral("Consulta Cheque"));
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QVBoxLayout(this);
    grade = new QTreeWidget(this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setRootIsDecorated(false);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Cheque"), QStringLiteral("Banco"),
                            QStringLiteral("Conta"), QStringLiteral("Emissão"), QStringLiteral("Valor "),
                            QStringLiteral("Vencto"), QStringLiteral("Pedido")});
    lay->addWidget(grade);
    auto *linha = new QHBoxLayout;
    auto *menos = botao(this, "btnExcluir", QStringLiteral("-"));
    auto *voltar = botao(this, "btnVoltar", QStringLiteral("Voltar"));
    linha->addWidget(menos);
    linha->addWidget(voltar);
    lay->addLayout(linha);
    connect(menos, &QPushButton::clicked, this, &Tfrmconsultarcheque::ExcluirClick);
    connect(voltar, &QPushButton::clicked, this, &QDialog::accept);
    ler();
}

// Empties the grid and reads it again from the database. If the reading fails the grid stays
// empty, so no row is shown that wasn't just read.
void Tfrmconsultarcheque::ler()
{
    grade->clear();
    try {
        for (const LinhaDeCheque &c : ChequesDaVenda(m_contexto.DM().Conexao(), m_ven, m_cli)) {
            auto *i = new QTreeWidgetItem(grade, {QString::number(c.cdcli), c.nrcheque, c.banco, c.conta,
                                                  c.emissao.toString(QStringLiteral("dd/MM/yy")), c.valor,
                                                  c.vencto.toString(QStringLiteral("dd/MM/yy")), c.nrven});
            // The key of the cheque travels hidden in the first column and is what ExcluirClick
            // deletes by. The cheque number on screen isn't used for that.
            i->setData(0, Qt::UserRole, c.autocod);
        }
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
}

// Removes the current row's cheque after a yes. Without a current row the question isn't even
// asked, as the test for null comes first.
void Tfrmconsultarcheque::ExcluirClick()
{
    QTreeWidgetItem *i = grade->currentItem();
    if (!i || MensagemSimNao(QStringLiteral("Deseja excluir este cheque?")) != 1)
        return;
    try {
        ExcluirCheque(m_contexto.DM().Conexao(), i->data(0, Qt::UserRole).toInt());
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
    // The grid shows what the table holds now.
    ler();
}

// ---- TFormQtdeParcelas ----

TFormQtdeParcelas::TFormQtdeParcelas(QWidget *parent) : QDialog(parent)
{
    // Starts at one instalment, the value it also falls back to when the field is emptied. The
    // labels for amount and card are left blank here, for the caller to fill.
    setObjectName(QStringLiteral("FormQtdeParcelas"));
    setWindowTitle(QStringLiteral("Parcelas"));
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    auto *lay = new QFormLayout(this);
    lay->addRow(new QLabel(QStringLiteral("Parcelas"), this));
    lblValor = new QLabel(this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblCartao = new QLabel(this);
    lblCartao->setObjectName(QStringLiteral("lblCartao"));
    lay->addRow(QStringLiteral("Valor: "), lblValor);
    lay->addRow(QStringLiteral("Cartão:"), lblCartao);
    EdtParcelas = campo(this, "EdtParcelas");
    EdtParcelas->setAlignment(Qt::AlignCenter);
    EdtParcelas->setText(QStringLiteral("1"));
    // Two digits at most: 99 instalments is past any card's limit.
    EdtParcelas->setMaxLength(2);
    EdtParcelas->installEventFilter(this);
    lay->addRow(QStringLiteral("Quant. Parcelas"), EdtParcelas);
    btnConfirmar = botao(this, "btnConfirmar", QStringLiteral("&Confirmar"));
    lay->addRow(btnConfirmar);
    // Enter leads to "Confirmar", so a second Enter confirms.
    ui::TeclasDaTela::de(this).somenteDigitos(EdtParcelas, MensagemSomenteNumeros()).enterAvanca({EdtParcelas});
    connect(btnConfirmar, &QPushButton::clicked, this, &TFormQtdeParcelas::btnConfirmarClick);
}

// Works on the caller's own record and returns the same reference. The pointer to it is held only
// while the dialog runs, so a later click can't write into a record that is gone. When the dialog
// is dismissed, Parcelas and Confirmou stay as the caller passed them.
TConfirmaCartao &TFormQtdeParcelas::execute(TConfirmaCartao &ConfirmaCartao)
{
    m_registro = &ConfirmaCartao;
    EdtParcelas->setFocus();
    exec();
    m_registro = nullptr;
    return ConfirmaCartao;
}

// A field left blank goes back to "1", so the number is visible before it is confirmed.
bool TFormQtdeParcelas::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtParcelas && e->type() == QEvent::FocusOut && EdtParcelas->text().trimmed().isEmpty())
        EdtParcelas->setText(QStringLiteral("1"));
    return QDialog::eventFilter(o, e);
}

// The blank field is handled again here, because the button's shortcut can press it without the
// field being left. With "0" typed the box appears and the dialog stays open; "12" stores 12 in
// the record and marks it confirmed.
void TFormQtdeParcelas::btnConfirmarClick()
{
    if (EdtParcelas->text().trimmed().isEmpty())
        EdtParcelas->setText(QStringLiteral("1"));
    const int parcelas = EdtParcelas->text().trimmed().toInt();
    // 0 instalments would confirm a card sale that makes no titles.
    if (parcelas < 1) {
        MensagemOK(QStringLiteral("Informe pelo menos 1 parcela."));
        EdtParcelas->setFocus();
        return;
    }
    if (m_registro) {
        m_registro->Parcelas = parcelas;
        m_registro->Confirmou = true;
    }
    accept();
}

// ---- TFormCancelamento ----

TFormCancelamento::TFormCancelamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCancelamento"));
    setWindowTitle(QStringLiteral("Cancelamento:"));
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    auto *lay = new QFormLayout(this);
    lay->addRow(new QLabel(QStringLiteral("Cancelamento do atendimento"), this));
    Edit1 = campo(this, "Edit1");
    lay->addRow(QStringLiteral("Motivo:"), Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button, "OK" is also pressed by Enter in the reason field.
    BitBtn1->setDefault(true);
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("&Sair"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(BitBtn1);
    linha->addWidget(BitBtn2);
    lay->addRow(linha);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCancelamento::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCancelamento::BitBtn2Click);
}

// Starts from not confirmed, so closing the window by any means other than "OK" gives false, and
// so does a second use after a confirmed one.
bool TFormCancelamento::execute()
{
    confirmou = false;
    Edit1->setFocus();
    exec();
    return confirmou;
}

// An empty reason is refused and the dialog stays open. Both buttons empty the field on the way
// out, so the same dialog can be run again from a blank one.
void TFormCancelamento::BitBtn1Click()
{
    if (Edit1->text().isEmpty()) {
        MensagemOK(QStringLiteral("Você deve especificar um motivo para o Cancelamento!!!"));
        Edit1->setFocus();
        return;
    }
    confirmou = true;
    Edit1->clear();
    accept();
}

void TFormCancelamento::BitBtn2Click()
{
    Edit1->clear();
    confirmou = false;
    reject();
}

// ---- registration ----

void setupSalesScreens(shell::RegistroDeTelas &registry)
{
    // Each screen is registered under the name others use to open it, with a function that builds
    // it on demand. The widget is created with dono as its parent, and nothing is built at
    // registration. Changing a name here means changing it wherever the screen is opened by that
    // name.
    setupExpedicaoScreens(registry);
    setupOrdemDaColetaScreens(registry);
    setupRelatoriosDeVendasScreens(registry);
    setupRentabilidadeScreens(registry);
    registry.registrar(QStringLiteral("Tf_Rentabilidade"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_Rentabilidade(c, dono);
    });
    // The controller trial opens from its hidden menu item and by its route.
    for (const char *nome : {"TF_TesteViewCliente", "TesteMVC"})
        registry.registrar(QString::fromLatin1(nome), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            return new TF_TesteViewCliente(c, dono);
        });
    // The payment detail of an order, which the production board opens by its name.
    registry.registrar(QStringLiteral("Tf_detpgvenda"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_detpgvenda(c.DM().Conexao(), dono);
    });
    registry.registrar(QStringLiteral("Tf_CaixaSupRet"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CaixaSupRet(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_LancCx"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_LancCx(c, dono);
    });
    // Opened by name, the operator closing confirms the operator's open
    // register (the counter opens it with its own).
    registry.registrar(QStringLiteral("Tf_FechaCaixa"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // The dialog is returned in every case. When no register is open, or the reading fails,
        // Preparar isn't called and the user label stays blank.
        auto *f = new Tf_FechaCaixa(c, dono);
        f->impressora = c.EmpresaAtual().IMPRESSORAPDV();
        try {
            RegistroDeCaixa registro(c.DM().Conexao(), c.Relogio());
            if (const std::optional<CaixaRegistrado> aberto = registro.CaixaAberto(operadorDo(c)))
                f->Preparar(*aberto);
        } catch (const Error &erro) {
            MensagemOK(erro.message());
        }
        return f;
    });
    // The cheques of the sale in progress when the counter asks; of no sale otherwise.
    registry.registrar(QStringLiteral("Tfrmconsultarcheque"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // The owner tells where the request came from. If it is the counter screen, the number and
        // customer of its sale are used; for another owner, or none, qobject_cast gives null and
        // an empty header takes their place.
        auto *pdv = qobject_cast<TF_PDV *>(dono);
        const CabecalhoDoPdv cab = pdv ? pdv->venda().cabecalho() : CabecalhoDoPdv{};
        return new Tfrmconsultarcheque(c, QString::number(cab.NRVEN_V), cab.CDCLI_V, dono);
    });
    registry.registrar(QStringLiteral("TF_EncerraCX"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_EncerraCX(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ConfLocais"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ConfLocais(c, dono);
    });
    registry.registrar(QStringLiteral("TF_PDV"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_PDV(c, dono);
    });
    // The sale confirmation the counter's hand-over fills (AbrirTeladeFechamentoDaVenda).
    registry.registrar(QStringLiteral("TF_SepaMnt"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // This screen gets a password check instead of the context. The check is built from the
        // connection and the menu's attempts object.
        return new TF_SepaMnt(TF_SepaMnt::SenhaDoVendedor(c.DM().Conexao(), &c.Tentativas()), dono);
    });
    registry.registrar(QStringLiteral("TF_BaixarTit"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * { return new TF_BaixarTit(c, dono); });
    registry.registrar(QStringLiteral("TF_ConsultaDeprecos"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * { return new TF_ConsultaDeprecos(c, dono); });
    registry.registrar(QStringLiteral("TF_PDVDefineTab"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // Passes a pointer to the counter's own sale, so the dialog works on that sale and not on
        // a copy. It stays valid because the dialog is a child of the counter screen. Opened from
        // elsewhere it receives null.
        auto *pdv = qobject_cast<TF_PDV *>(dono);
        return new TF_PDVDefineTab(c, pdv ? &pdv->venda() : nullptr, dono);
    });
    registry.registrar(QStringLiteral("Tf_ConsFaturamento"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ConsFaturamento(c, dono);
    });
    // "Propostas Emitidas" of the main menu: the list without the hand-over.
    registry.registrar(QStringLiteral("TF_ConsProposta"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsProposta(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ComissaoVen"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ComissaoVen(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_troca"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_troca(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_AlteraVenda"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_AlteraVenda(c, dono);
    });
    // The customer financial detail the credit panels open in a mode.
    registry.registrar(QStringLiteral("TF_InforVendas"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_InforVendas(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_CancelVendas"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CancelVendas(c, dono);
    });
    registry.registrar(QStringLiteral("TF_AgruparVendas"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_AgruparVendas(c, dono);
    });
    registry.registrar(QStringLiteral("TF_CadZizItens"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadZizItens(c, dono);
    });
    registry.registrar(QStringLiteral("TF_NovoPDV"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_NovoPDV(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_comanda"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_comanda(c, dono);
    });
    // The optical store's order screen, which the menu opens on its page for business type 2.
    registry.registrar(QStringLiteral("TF_VendasOtica"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_VendasOtica(c, dono);
    });
    // "Informações Gerais" of a customer, which several screens open by name.
    registry.registrar(QStringLiteral("TF_Info_cli"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_Info_cli(c, dono);
    });
    // The sales order screen; the main menu numbers each one it opens.
    registry.registrar(QStringLiteral("TForm_Vendas"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // Each order screen gets its own FinalizacaoNaTela before it is returned, so a screen
        // opened by name is ready to finish an order and none shares that object with another.
        auto *tela = new TForm_Vendas(c, dono);
        tela->DefinirFinalizacao(std::make_shared<FinalizacaoNaTela>());
        return tela;
    });
    registrarAberturasDoPedido(registry);
}

void setupSalesPrintouts(devices::TImpressaoDoDM &impressao, shell::IContextoDoMenu &contexto)
{
    // Gives the printing object its three sales printouts, built on the given context and handed
    // over as shared pointers. Calling this again replaces them with new ones.
    impressao.PropostaLivre = std::make_shared<TF_RelPropostaLivre>(contexto);
    impressao.RelatorioOrcamento = std::make_shared<TF_RelOrcamento>(contexto);
    impressao.ReciboGrafico = std::make_shared<Tf_relatorio>(contexto);
}

} // namespace vx::sales
