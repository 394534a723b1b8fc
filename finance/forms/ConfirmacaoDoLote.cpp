/*
 * Builds the dialog that confirms the settlement of a batch of marked titles, payable or
 * receivable, and then books it. The shared constructor creates the boxes from a constant table,
 * fills the lists and writes the count and total; filling the carriers and booking are left to a
 * side object that the dialog owns. "Confirma" hands the dialog to that side, which reads the
 * boxes, checks them, asks its questions and calls the booking functions. The dialog is accepted
 * when the side returns true; after a refusal or a caught Error it stays open with what was typed.
 */
#include "finance/forms/ConfirmacaoDoLote.h"

#include "core/shell/forms/LogoDaTela.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ControlesDaTela.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// What the two confirmations differ in besides what they book.
struct FeicaoDaConfirmacao
{
    // Read by CriarForma and DisporForma in the dialog's constructor. Any table has to provide
    // baixa, tipo, cbpor, Edit1, both labels and both buttons, because the constructor and the
    // sides use them without a null test; Image alone is tested before use.
    FormaDaTela<ConfirmacaoDoLote> forma;
};

// What a side books on "Confirma", over the titles its list marked.
class LadoDaConfirmacao
{
public:
    // The dialog deletes its side through a unique_ptr to this base, so the destructor must be
    // virtual for the derived lists to be released.
    virtual ~LadoDaConfirmacao() = default;
    // Read once for the labels while the dialog is being built, so the figures shown are those of
    // the batch as it was handed over.
    virtual int quantos() const = 0;
    virtual Currency total() const = 0;
    // The carriers and the side's other lists, once the payment types are in.
    virtual void encher(ConfirmacaoDoLote &d, const ListasDaFinanca &listas) = 0;
    // True when the batch was settled; a refusal has been shown otherwise.
    virtual bool confirmar(ConfirmacaoDoLote &d) = 0;
};

namespace {

using T = ConfirmacaoDoLote;

// The places and the button row refer to boxes by the object name given in `controles`, not by the
// member: "qtde" is the box kept in StaticText1 and "BitBtn2" the one kept in BitBtn8. A name
// changed in one list has to change in the others. There is no entry for cbcta, which stays null
// on this side.
const FeicaoDaConfirmacao kPagar{
    .forma = {.classe = u"TF_FinalBxLotePag"_s,
              .titulo = u"Confirma Baixa em Lote"_s,
              .sempreNoTopo = false,
              .controles = {{&T::baixa, "baixa", {}, 0, CaixaDeDia},
                            {&T::tipo, "tipo"},
                            {&T::cbpor, "cbpor"},
                            {&T::Edit1, "Edit1", {}, 40},
                            {&T::StaticText1, "qtde"},
                            {&T::StaticText2, "total"},
                            {&T::BitBtn1, "BitBtn1", u"Confirma"_s},
                            {&T::BitBtn8, "BitBtn2", u"Cancela"_s},
                            {&T::Image, "Image"}},
              .grade = {{{}, "Image", 0, 2},
                        {u"Data Baixa"_s, nullptr, 0, 0},
                        {{}, "baixa", 0, 1},
                        {u"Pagamento"_s, nullptr, 1, 0},
                        {{}, "tipo", 1, 1},
                        {u"Portador"_s, nullptr, 2, 0},
                        {{}, "cbpor", 2, 1},
                        {u"Observações"_s, nullptr, 3, 0},
                        {{}, "Edit1", 3, 1},
                        {u"Qtde Docs."_s, nullptr, 4, 0},
                        {{}, "qtde", 4, 1},
                        {u"Total"_s, nullptr, 5, 0},
                        {{}, "total", 5, 1}},
              .aEsquerda = {},
              .aDireita = {"BitBtn1", "BitBtn2"}},
};

// Has no Image entry, so that pointer stays null and the constructor skips the logo. It does
// create cbcta, which the receivable side fills and reads without a null test.
const FeicaoDaConfirmacao kReceber{
    .forma = {.classe = u"Tf_FinalBxLote"_s,
              .titulo = u"Confirmar Baixa em Lote"_s,
              .sempreNoTopo = false,
              .controles = {{&T::StaticText1, "StaticText1"},
                            {&T::StaticText2, "StaticText2"},
                            {&T::baixa, "baixa", {}, 0, CaixaDeDia},
                            {&T::tipo, "tipo"},
                            {&T::cbpor, "cbpor"},
                            {&T::cbcta, "cbcta"},
                            {&T::Edit1, "Edit1", {}, 40},
                            {&T::BitBtn1, "BitBtn1", u"Confirma"_s},
                            {&T::BitBtn8, "BitBtn8", u"Cancela"_s}},
              .grade = {{u"Qtde Docs."_s, nullptr, 0, 0},
                        {{}, "StaticText1", 0, 1},
                        {u"Total"_s, nullptr, 1, 0},
                        {{}, "StaticText2", 1, 1},
                        {u"Data Baixa"_s, nullptr, 2, 0},
                        {{}, "baixa", 2, 1},
                        {u"Pagamento"_s, nullptr, 3, 0},
                        {{}, "tipo", 3, 1},
                        {u"Portador"_s, nullptr, 4, 0},
                        {{}, "cbpor", 4, 1},
                        {u"Conta"_s, nullptr, 5, 0},
                        {{}, "cbcta", 5, 1},
                        {u"Observações"_s, nullptr, 6, 0},
                        {{}, "Edit1", 6, 1}},
              .aEsquerda = {},
              .aDireita = {"BitBtn1", "BitBtn8"}},
};

// Each marked payable paid its open balance; day, type and carrier are
// checked before the user is asked to go on.
class ConfirmacaoAPagar final : public LadoDaConfirmacao
{
public:
    // The titles are moved in and owned here, while the context is kept by reference and must
    // outlive the dialog.
    ConfirmacaoAPagar(shell::IContextoDoMenu &contexto, QList<TituloDoLote> marcados)
        : m_contexto(contexto), m_marcados(std::move(marcados))
    {
    }

    int quantos() const override { return int(m_marcados.size()); }

    // Sums the open balances, so two titles with 100,00 and 50,50 still open show 150,50; an empty
    // batch gives the starting value of Currency.
    Currency total() const override
    {
        Currency soma;
        for (const TituloDoLote &t : m_marcados)
            soma += t.aberto();
        return soma;
    }

    void encher(ConfirmacaoDoLote &d, const ListasDaFinanca &listas) override
    {
        // The payment row keeps the carrier's code as its register spells it.
        const QList<ItemDaLista> bancos = listas.Bancos(FiltroDeBancos::Ativos, OrdemDaLista::PorNome);
        // One combo entry for each item of `bancos`, in the same order. The position found below
        // in `bancos` is used as the combo's index, so skipping or sorting entries here would
        // select the wrong carrier.
        for (const ItemDaLista &b : bancos)
            d.cbpor->addItem(b.texto, b.codigo.toString().trimmed());
        // The money leaves the carrier the titles were entered on, not
        // whichever comes first by name.
        const int entrado = PortadorDosMarcados(m_marcados, bancos);
        // A negative position means no carrier was found for the marked titles; the combo then
        // stays on its first entry, which Qt selects when an item goes into an empty combo.
        if (entrado >= 0)
            d.cbpor->setCurrentIndex(entrado);
    }

    // Runs in a fixed order: read the day, check type and carrier, ask, decide on the cash book,
    // write. Each step that fails returns false before the next one starts.
    bool confirmar(ConfirmacaoDoLote &d) override
    {
        BaixaEmLoteAPagar p;
        p.marcados = m_marcados;
        // The day has a try of its own so that its error can put the focus back on the date box.
        try {
            const std::optional<QDate> dia = LerData(d.baixa->text(), u"Data Baixa"_s);
            // A box that yields no date is turned into an Error, so that it takes the same way out
            // as a malformed one.
            if (!dia)
                throw Error(u"Data inválida"_s);
            p.dataDaBaixa = *dia;
        } catch (const Error &e) {
            MensagemDoErro(e);
            d.baixa->setFocus();
            return false;
        }
        // With nothing selected currentData() is an invalid QVariant and toInt() gives 0, a value
        // the focus choice below treats as a missing payment type.
        p.cdtpg = d.tipo->currentData().toInt();
        p.codpor = d.cbpor->currentData().toString();
        // Trimmed before it is cut, so leading blanks do not use up any of the 40 characters.
        p.obs = d.Edit1->text().trimmed().left(40);
        try {
            ValidarBaixaEmLoteAPagar(p);
        } catch (const Error &e) {
            // The Error does not tell which box was refused, so the focus is worked out from the
            // type: a cdtpg of 0 goes to the payment type, while a cdtpg of 3 that was still
            // refused goes to the carrier.
            MensagemDoErro(e);
            (p.cdtpg <= 0 ? static_cast<QWidget *>(d.tipo) : static_cast<QWidget *>(d.cbpor))->setFocus();
            return false;
        }
        if (MensagemSimNao(u"Deseja continuar com o processo?"_s) != 1)
            return false;
        // Settled before the write begins, because the flag travels to the booking function inside
        // `p`.
        p.lancarNoCaixa = LancarNoLivroCaixa(m_contexto);
        // An empty batch counts as done: the dialog closes as accepted and nothing is written.
        if (m_marcados.isEmpty())
            return true;
        try {
            GravarBaixaEmLoteAPagar(m_contexto.DM().Conexao(), p, AutorDaBaixaAtual(m_contexto));
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        return true;
    }

private:
    shell::IContextoDoMenu &m_contexto;
    QList<TituloDoLote> m_marcados;
};

// The question before each kind of cash-book row of a receivable.
QString PerguntaDoLancamento(TipoDoLancamento tipo)
{
    switch (tipo) {
    case TipoDoLancamento::Principal:
        return u"Incluir no fluxo de caixa"_s;
    case TipoDoLancamento::Multa:
        return u"Incluir Valor de Multas no fluxo de caixa"_s;
    case TipoDoLancamento::Juros:
        return u"Incluir Valor de Juros no fluxo de caixa"_s;
    // Leaves the switch for the return at the end, which also gives the function a value on every
    // path. With no default case, a compiler can warn when a new kind is added without its
    // question.
    case TipoDoLancamento::TaxaDoBoleto:
        break;
    }
    return u"Incluir Valor de taxas de Boleto no fluxo de caixa"_s;
}

// Each marked receivable settled at its amount due. Every question (the
// cheques, the receipt, each cash-book row) is answered before anything is
// written; then the cheques, settlements, cash book and receipt go in one
// transaction, and the receipt prints after it.
class ConfirmacaoAReceber final : public LadoDaConfirmacao
{
public:
    ConfirmacaoAReceber(shell::IContextoDoMenu &contexto, QList<TituloDaBaixa> marcados, OrigemDoLote origem)
        : m_contexto(contexto), m_marcados(std::move(marcados)), m_origem(std::move(origem))
    {
    }

    int quantos() const override { return int(m_marcados.size()); }

    // Adds the amount due already held by each title. The cheque entry receives this same sum, so
    // the cheques are entered against the figure on the label.
    Currency total() const override
    {
        Currency soma;
        for (const TituloDaBaixa &t : m_marcados)
            soma += t.devido.total;
        return soma;
    }

    void encher(ConfirmacaoDoLote &d, const ListasDaFinanca &listas) override
    {
        // A blank account is a valid choice: baixar() sets codred only for a value above 0, and
        // otherwise each title keeps its own account.
        EncherCombo(d.cbcta, listas.Contas({.natureza = FiltroDeContas::Natureza::Credito}), true);
        EncherCombo(d.cbpor, listas.Bancos(FiltroDeBancos::NaoInativos, OrdemDaLista::PorNome), false);
        // Drops the four digits and the dash of the carrier chosen in the list: "0237-BRADESCO"
        // becomes "BRADESCO", which is then looked up among the names. A name that is not found
        // falls back to the first entry.
        const int escolhido = d.cbpor->findText(m_origem.portador.mid(5).trimmed());
        d.cbpor->setCurrentIndex(escolhido >= 0 ? escolhido : 0);
    }

    bool confirmar(ConfirmacaoDoLote &d) override
    {
        if (MensagemSimNao(u"Deseja continuar com o processo?"_s) != 1)
            return false;
        // The list never hands an empty batch; nothing is booked for one.
        if (m_marcados.isEmpty())
            return true;
        try {
            baixar(d);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        // baixar() can end without an Error and without booking, when the cheque entry is
        // abandoned. The flag tells that case from a finished one, so the dialog does not close on
        // it.
        return m_baixou;
    }

private:
    void baixar(ConfirmacaoDoLote &d)
    {
        // Reset on each attempt, since the dialog stays open after a refusal and "Confirma" may be
        // pressed again.
        m_baixou = false;
        Session &s = m_contexto.DM().Conexao();
        DadosDaBaixa dados;
        const auto data = LerData(d.baixa->text(), u"Data Baixa"_s);
        if (!data)
            throw Error(u"Informe a data da baixa (dd/mm/aaaa); nada foi baixado."_s);
        dados.dataBaixa = *data;
        dados.cdtpg = d.tipo->currentData().toInt();
        dados.codpor = d.cbpor->currentData().toInt();
        if (d.cbcta->currentData().toInt() > 0)
            dados.codred = d.cbcta->currentData().toInt();
        dados.obs = d.Edit1->text();
        dados.cdemp = m_contexto.EmpresaAtual().CDEMP();
        dados.usuario = m_contexto.UsuarioAtual().CDUSU();
        // One reading of the clock serves both the settlement and the date on the receipt, so the
        // two cannot fall on different days around midnight.
        dados.agora = m_contexto.Relogio().now();

        const ListasDaFinanca listas(s);
        const bool porCheque = listas.TipoPedeCheques(dados.cdtpg);
        QList<ChequeRecebido> cheques;
        ConfiguracaoDosCheques config;
        if (porCheque) {
            config = LerConfiguracaoDosCheques(s);
            // Opened for the whole batch with its total as the amount. It lives only inside this
            // block, which is why its cheques are copied out before the block ends.
            Tf_IncCheq entrada(m_contexto, EntradaDeCheques::Modo::Lote, total(), &d);
            entrada.codcli = m_origem.codcli.trimmed();
            entrada.empcli = m_origem.empcli;
            entrada.codconta = QString::number(listas.ContaDoTipo(dados.cdtpg));
            d.executarCheques(entrada);
            // The result of executarCheques is ignored and passou() alone decides. This return
            // leaves m_baixou false, so nothing is booked and the dialog remains open.
            if (!entrada.passou()) {
                MensagemOK(u"Cheque Não foi Cadastrado no Sistema!"_s);
                return;
            }
            cheques = entrada.cheques();
        }

        const TT_CONFIG &cfg = m_contexto.ConfigAtual();
        // Built before the questions because the answers are stored in the rows themselves, in
        // `incluir`. When the cheques were entered or INTDIRLIVCX is "S", no question is put and
        // each row keeps the value it was built with.
        QList<LancamentoDaBaixa> lancamentos =
            LancamentosDaBaixa(m_marcados, dados, {cfg.CTAMULTASREC(), cfg.CTAJUROSREC(), cfg.CTATXEMISBOL()});
        bool comRecibo = false;
        if (m_origem.imprecibo)
            comRecibo = MensagemSimNaoComTitulo(u"Deseja imprimir um recibo?"_s, u"Imprimir"_s) == 1;
        // The cheque entry has posted the payment to the cash book itself.
        if (!porCheque && cfg.INTDIRLIVCX().trimmed() != u"S"_s)
            for (LancamentoDaBaixa &l : lancamentos)
                l.incluir = MensagemSimNao(PerguntaDoLancamento(l.tipo)) == 1;
        // Filled before the booking so that it can be stored along with it. Taking last() needs at
        // least one title, which confirmar() ensures by returning early for an empty batch.
        TT_RECIBO recibo;
        if (comRecibo)
            PreencherReciboDaBaixa(recibo, m_marcados.last(), ResumirBaixa(m_marcados), dados.usuario, dados.cdemp,
                                   dados.agora.date());
        // A null pointer stands for "none": no cheques and no cheque settings for another payment
        // type, no receipt when it was declined.
        ConfirmarBaixa(s, m_marcados, dados, lancamentos, porCheque ? &cheques : nullptr,
                       porCheque ? &config : nullptr, comRecibo ? &recibo : nullptr);
        // Reached only when ConfirmarBaixa returned without throwing.
        m_baixou = true;
        if (comRecibo) {
            // The due date of the last title goes to the printing as year, day and month, in that
            // order: 05/03/2024 is passed as 2024, 5, 3.
            const QDate v = m_marcados.last().ventit;
            m_contexto.DM().ImprimirRecibo(false, true, cfg.ASSINATURADIGITAL().trimmed() == u"S"_s, false, recibo,
                                           quint16(v.year()), quint16(v.day()), quint16(v.month()), NomesDosMeses());
        }
    }

    shell::IContextoDoMenu &m_contexto;
    QList<TituloDaBaixa> m_marcados;
    OrigemDoLote m_origem;
    bool m_baixou = false;
};

} // namespace

ConfirmacaoDoLote::ConfirmacaoDoLote(const FeicaoDaConfirmacao &feicao, std::unique_ptr<LadoDaConfirmacao> lado,
                                     shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_lado(std::move(lado))
{
    // Creates the boxes and sets the member pointers; placing them and the connections below rely
    // on that having happened.
    CriarForma(this, feicao.forma);
    DisporForma(this, feicao.forma);
    connect(BitBtn1, &QPushButton::clicked, this, &ConfirmacaoDoLote::BitBtn1Click);
    connect(BitBtn8, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterAvanca({baixa, Edit1});
    executarCheques = [](Tf_IncCheq &c) { return c.exec(); };

    if (Image)
        shell::carregaicone(Image, contexto);
    // Filled when made: the list that opens it reads the count and total
    // before it is shown.
    PrepararDataDaBaixa(baixa, contexto);
    // A list that cannot be read is reported and the dialog still opens. The count and total are
    // written after this block, so they appear even then.
    try {
        const ListasDaFinanca listas(contexto.DM().Conexao());
        EncherCombo(tipo, listas.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorCodigo), false);
        // Called while only the base part of the dialog exists, so a side may use the members of
        // ConfirmacaoDoLote here but nothing of the derived dialogs.
        m_lado->encher(*this, listas);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Grouped in the Brazilian way behind one leading blank: 1234 titles are shown as " 1.234".
    StaticText1->setText(u" "_s + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_lado->quantos()));
    StaticText2->setText(u" "_s + DinheiroExibido(m_lado->total()));
}

ConfirmacaoDoLote::~ConfirmacaoDoLote()
{
    // Runs while the boxes still exist: QWidget deletes its children after this body, and after
    // m_lado is already gone.
    DesligarCaixas(this);
}

void ConfirmacaoDoLote::BitBtn1Click()
{
    if (m_lado->confirmar(*this))
        accept();
}

TF_FinalBxLotePag::TF_FinalBxLotePag(shell::IContextoDoMenu &contexto, QList<TituloDoLote> marcados,
                                     QWidget *parent)
    : ConfirmacaoDoLote(kPagar, std::make_unique<ConfirmacaoAPagar>(contexto, std::move(marcados)), contexto, parent)
{
}

Tf_FinalBxLote::Tf_FinalBxLote(shell::IContextoDoMenu &contexto, QList<TituloDaBaixa> marcados, OrigemDoLote origem,
                               QWidget *parent)
    : ConfirmacaoDoLote(kReceber,
                        std::make_unique<ConfirmacaoAReceber>(contexto, std::move(marcados), std::move(origem)),
                        contexto, parent)
{
    // The base constructor has created the boxes by now. This list adds the three combos that its
    // own call leaves out.
    ui::TeclasDaTela::de(this).enterAvanca({baixa, tipo, cbpor, cbcta, Edit1});
}

} // namespace vx::finance::forms
