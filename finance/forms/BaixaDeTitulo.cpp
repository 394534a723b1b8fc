#include "finance/forms/BaixaDeTitulo.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/ReciboDaBaixa.h"
#include "finance/receivables/ValorDevido.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

using Feicao = FeicaoDaBaixa;
using T = BaixaDeTitulo;

const Feicao kPagar{
    .lado = Feicao::Lado::Pagar,
    .confirmacao = u"Confirma Baixa?"_s,
    .forma = {
        .classe = u"TF_BaixaPagar"_s,
        .titulo = u"Baixa Contas a Pagar"_s,
        .sempreNoTopo = true,
        .controles = {{&T::tit, "tit", {}, 0, SoLeitura},
                      {&T::seq, "seq", {}, 0, SoLeitura},
                      {&T::valor, "valor", {}, 0, SoLeitura},
                      {&T::vencto, "vencto", {}, 0, SoLeitura},
                      {&T::jp, "jp", {}, 0, SoLeitura},
                      {&T::total, "total", {}, 0, SoLeitura},
                      {&T::dias, "dias", {}, 0, SoLeitura},
                      {&T::diasP, "diasP", {}, 0, SoLeitura},
                      {&T::DBEdit3, "DBEdit3", {}, 0, Virgula},
                      {&T::DBEdit5, "DBEdit5", {}, 0, Virgula},
                      {&T::DBEdit4, "DBEdit4", {}, 0, Virgula},
                      {&T::DBEdit6, "DBEdit6", {}, 0, Virgula},
                      {&T::DBEdit2, "DBEdit2", {}, 0, Virgula},
                      {&T::DBEdit1, "DBEdit1", {}, 0, Virgula},
                      {&T::EdtDataCalc, "EdtDataCalc", {}, 0, CaixaDeDia},
                      {&T::codconta, "codconta", {}, 0, Virgula},
                      {&T::st_conta, "st_conta"},
                      {&T::SpeedButton1, "SpeedButton1", u"F2"_s},
                      {&T::valorBaixa, "valorBaixa", {}, 0, Virgula},
                      {&T::cbst, "cbst"},
                      {&T::tipo, "tipo"},
                      {&T::port, "port"},
                      {&T::Edit1, "Edit1", {}, 40, Maiusculas},
                      {&T::btconf, "btconf", u"&Baixar"_s},
                      {&T::BitBtn4, "BitBtn4", u"&Fechar"_s}},
        .grade = {{u"Título"_s, nullptr, 0, 0},
                  {{}, "tit", 0, 1},
                  {{}, "seq", 0, 2},
                  {u"Valor Título"_s, nullptr, 0, 3},
                  {{}, "valor", 0, 4},
                  {u"Vencimento"_s, nullptr, 0, 5},
                  {{}, "vencto", 0, 6},
                  {u"Já Pago"_s, nullptr, 1, 0},
                  {{}, "jp", 1, 1},
                  {u"Dias"_s, nullptr, 1, 3},
                  {{}, "dias", 1, 4},
                  {u"Dias Protesto"_s, nullptr, 1, 5},
                  {{}, "diasP", 1, 6},
                  {u"Juros ao dia"_s, nullptr, 2, 0},
                  {{}, "DBEdit3", 2, 1},
                  {u"Tot. Juros"_s, nullptr, 2, 3},
                  {{}, "DBEdit5", 2, 4},
                  {u"Multa"_s, nullptr, 2, 5},
                  {{}, "DBEdit4", 2, 6},
                  {u"Oficio"_s, nullptr, 3, 0},
                  {{}, "DBEdit6", 3, 1},
                  {u"Outras Desp."_s, nullptr, 3, 3},
                  {{}, "DBEdit2", 3, 4},
                  {u"Valor Desconto"_s, nullptr, 3, 5},
                  {{}, "DBEdit1", 3, 6},
                  {u"Data Baixa"_s, nullptr, 4, 0},
                  {{}, "EdtDataCalc", 4, 1},
                  {u"Valor Total"_s, nullptr, 4, 3},
                  {{}, "total", 4, 4},
                  {u"Conta"_s, nullptr, 5, 0},
                  {{}, "codconta", 5, 1},
                  {{}, "SpeedButton1", 5, 2},
                  {{}, "st_conta", 5, 3, 4},
                  {u"Valor a Pagar"_s, nullptr, 6, 0},
                  {{}, "valorBaixa", 6, 1},
                  {u"Status"_s, nullptr, 6, 3},
                  {{}, "cbst", 6, 4},
                  {u"Tipo"_s, nullptr, 7, 0},
                  {{}, "tipo", 7, 1, 3},
                  {u"Portador"_s, nullptr, 8, 0},
                  {{}, "port", 8, 1, 3},
                  {u"Observações"_s, nullptr, 9, 0},
                  {{}, "Edit1", 9, 1, 6}},
        .aEsquerda = {},
        .aDireita = {"btconf", "BitBtn4"}},
};

const Feicao kReceber{
    .lado = Feicao::Lado::Receber,
    .confirmacao = u"Confirma Recebimento?"_s,
    .forma = {
        .classe = u"TF_BaixaRec"_s,
        .titulo = u"Baixar Título - Receber"_s,
        .sempreNoTopo = false,
        .controles = {{&T::tit, "tit"},
                      {&T::seq, "seq"},
                      // As wide as the title's bank number (60): the
                      // settlement writes the box back to the title, and a
                      // box cut shorter would cut a long bank number.
                      {&T::DBEdit14, "DBEdit14", {}, 60},
                      {&T::cbempcad, "cbempcad"},
                      {&T::valor, "valor", {}, 0, SoLeitura},
                      {&T::vencto, "vencto", {}, 0, SoLeitura},
                      {&T::baixa, "baixa", {}, 0, CaixaDeDia},
                      {&T::Ddias, "Ddias", {}, 0, SoLeitura},
                      {&T::DBEdit5, "DBEdit5", {}, 0, Virgula},
                      {&T::juros, "juros", {}, 0, Virgula},
                      {&T::DBEdit6, "DBEdit6", {}, 0, Virgula},
                      {&T::multa, "multa", {}, 0, Virgula},
                      {&T::DBEdit13, "DBEdit13", {}, 0, Virgula},
                      {&T::jp, "jp", {}, 0, SoLeitura},
                      {&T::DBEdit1, "DBEdit1", {}, 0, Virgula},
                      {&T::total, "total", {}, 0, SoLeitura},
                      {&T::valorBaixa, "valorBaixa", {}, 0, Virgula},
                      {&T::tipo, "tipo"},
                      {&T::DBEdit3, "DBEdit3"},
                      {&T::DBLookupComboBox2, "DBLookupComboBox2"},
                      {&T::DBEdit4, "DBEdit4"},
                      {&T::DBLookupComboBox3, "DBLookupComboBox3"},
                      {&T::st_conta, "st_conta"},
                      // As wide as the title's remark (120): the box is
                      // loaded from it and the settlement row takes the box.
                      {&T::DBEdit15, "DBEdit15", {}, 120, Maiusculas},
                      {&T::ImpRec, "ImpRec", u"Recibo Matricial"_s},
                      {&T::CheckBox1, "CheckBox1", u"Recibo Laser"_s},
                      {&T::btconf, "btconf", u"Baixar"_s},
                      {&T::BitBtn2, "BitBtn2", u"Cancela"_s}},
        .grade = {{u"Empresa Cad:"_s, nullptr, 0, 0},
                  {{}, "cbempcad", 0, 1},
                  {u"Título"_s, nullptr, 0, 2},
                  {{}, "tit", 0, 3},
                  {{}, "seq", 0, 4},
                  {u"Nosso Número"_s, nullptr, 0, 5},
                  {{}, "DBEdit14", 0, 6},
                  {u"Valor Título"_s, nullptr, 1, 0},
                  {{}, "valor", 1, 1},
                  {u"Vencimento"_s, nullptr, 1, 2},
                  {{}, "vencto", 1, 3},
                  {u"Data Baixa"_s, nullptr, 1, 4},
                  {{}, "baixa", 1, 5},
                  {u"Dias"_s, nullptr, 1, 6},
                  {{}, "Ddias", 1, 7},
                  {u"Juros ao dia%"_s, nullptr, 2, 0},
                  {{}, "DBEdit5", 2, 1},
                  {{}, "juros", 2, 2},
                  {u"Multa%"_s, nullptr, 2, 3},
                  {{}, "DBEdit6", 2, 4},
                  {{}, "multa", 2, 5},
                  {u"Valor Custas"_s, nullptr, 3, 0},
                  {{}, "DBEdit13", 3, 1},
                  {u"Já Recebido"_s, nullptr, 3, 2},
                  {{}, "jp", 3, 3},
                  {u"Valor Desconto"_s, nullptr, 3, 4},
                  {{}, "DBEdit1", 3, 5},
                  {u"TOTAL:"_s, nullptr, 4, 0},
                  {{}, "total", 4, 1},
                  {u"PAGO:"_s, nullptr, 4, 2},
                  {{}, "valorBaixa", 4, 3},
                  {u"Pagamento"_s, nullptr, 5, 0},
                  {{}, "tipo", 5, 1, 3},
                  {u"Portador"_s, nullptr, 6, 0},
                  {{}, "DBEdit3", 6, 1},
                  {{}, "DBLookupComboBox2", 6, 2, 3},
                  {u"Conta"_s, nullptr, 7, 0},
                  {{}, "DBEdit4", 7, 1},
                  {{}, "DBLookupComboBox3", 7, 2, 3},
                  {{}, "st_conta", 7, 5, 3},
                  {u"Observações"_s, nullptr, 8, 0},
                  {{}, "DBEdit15", 8, 1, 7}},
        .aEsquerda = {"ImpRec", "CheckBox1"},
        .aDireita = {"btconf", "BitBtn2"}},
};

// A charge box left empty counts nothing.
void ZeroSeVazia(QLineEdit *caixa)
{
    if (caixa->text().trimmed().isEmpty())
        caixa->setText(u"0,00"_s);
}

// A charge box entered empty shows "0,00" at once, as it will count.
class ZeroAoEntrar final : public QObject
{
public:
    explicit ZeroAoEntrar(QLineEdit *caixa) : QObject(caixa) { caixa->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            ZeroSeVazia(static_cast<QLineEdit *>(o));
        return QObject::eventFilter(o, e);
    }
};

} // namespace

TF_BaixaPagar::TF_BaixaPagar(shell::IContextoDoMenu &contexto, QWidget *parent)
    : BaixaDeTitulo(kPagar, contexto, parent)
{
}

TF_BaixaRec::TF_BaixaRec(shell::IContextoDoMenu &contexto, QWidget *parent)
    : BaixaDeTitulo(kReceber, contexto, parent)
{
}

BaixaDeTitulo::BaixaDeTitulo(const FeicaoDaBaixa &feicao, shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent), m_feicao(feicao)
{
    CriarForma(this, m_feicao.forma);
    for (const ControleDaTela<BaixaDeTitulo> &c : m_feicao.forma.controles)
        if (c.marcas & CaixaDeDia)
            m_data = this->*std::get<QLineEdit * BaixaDeTitulo::*>(c.membro);
    if (aPagar()) {
        perguntar = PerguntaPadrao(this);
    } else {
        CoresDoTema(this, contexto);
        DBGrid1 = Grade(this, "DBGrid1", {u"Titulo"_s, u"Parc"_s, u"Valor"_s, u"Bco"_s, u"Nosso Num"_s});
        DBGrid1->hide();
        // Lying over the top of the screen, the list of bank-number matches
        // goes away when left without a choice; the title loaded first
        // stays loaded.
        AoSairParaOutroControle(DBGrid1, [this] { DBGrid1->hide(); });
    }
    DisporForma(this, m_feicao.forma, DBGrid1);
    connect(btconf, &QPushButton::clicked, this, &BaixaDeTitulo::btconfClick);
    const QString fecha = QString::fromLatin1(m_feicao.forma.aDireita.constLast());
    connect(findChild<QPushButton *>(fecha), &QPushButton::clicked, this, &QDialog::reject);
    if (aPagar())
        ligarPagar();
    else
        ligarReceber();
}

bool BaixaDeTitulo::aPagar() const
{
    return m_feicao.lado == Feicao::Lado::Pagar;
}

void BaixaDeTitulo::ligarPagar()
{
    cbst->addItems({u"ABERTO"_s, u"QUITADO"_s});
    cbst->setEnabled(false);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &BaixaDeTitulo::DBEdit3Exit);
    for (QLineEdit *e : {DBEdit5, DBEdit4, DBEdit6, DBEdit2, DBEdit1})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { encargoExit(e); });
    for (QLineEdit *e : {DBEdit4, DBEdit6, DBEdit2})
        new ZeroAoEntrar(e);
    connect(EdtDataCalc, &QLineEdit::editingFinished, this, &BaixaDeTitulo::EdtDataCalcExit);
    AoSairDaDataIncompleta(EdtDataCalc, [this] { EdtDataCalcExit(); });
    connect(codconta, &QLineEdit::editingFinished, this, &BaixaDeTitulo::codcontaExit);
    connect(valorBaixa, &QLineEdit::editingFinished, this, &BaixaDeTitulo::valorBaixaExit);
    auto pesquisar = [this] {
        const QString c = PesquisarContaDeDespesa(m_contexto);
        if (!c.trimmed().isEmpty()) {
            codconta->setText(c.trimmed());
            codcontaExit();
        }
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    F2Pesquisa(codconta, pesquisar);
    // The remark takes the point as the comma too, as the amounts do.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit3, DBEdit5, DBEdit4, DBEdit6, DBEdit2, DBEdit1, EdtDataCalc, codconta, valorBaixa, tipo,
                      port, Edit1})
        .enterPassa({SpeedButton1})
        .decimal(Edit1);
}

void BaixaDeTitulo::ligarReceber()
{
    ui::TeclasDaTela::de(this).enterAvanca({tit, seq, DBEdit14, cbempcad, baixa, DBEdit5, juros, DBEdit6, multa,
                                            DBEdit13, DBEdit1, valorBaixa, tipo, DBEdit3, DBLookupComboBox2, DBEdit4,
                                            DBLookupComboBox3, DBEdit15, ImpRec, CheckBox1});
    connect(seq, &QLineEdit::editingFinished, this, &BaixaDeTitulo::segExit);
    connect(DBEdit14, &QLineEdit::editingFinished, this, &BaixaDeTitulo::DBEdit14Exit);
    connect(baixa, &QLineEdit::editingFinished, this, &BaixaDeTitulo::baixaExit);
    // A date box whose mask is not filled ends no editing when it is left,
    // so its check runs on the focus leaving: a blank box becomes today and
    // a half-typed date is refused, not settled at some other date. A
    // button taking the focus answers for itself: "Baixar" checks the date
    // again, "Cancela" writes nothing.
    AoSairParaOutroControle(baixa, [this] { baixaExit(); }, [this](Qt::FocusReason) {
        return !baixa->hasAcceptableInput() && !qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    });
    connect(DBEdit3, &QLineEdit::editingFinished, this, &BaixaDeTitulo::portadorExit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &BaixaDeTitulo::DBEdit4Exit);
    connect(valorBaixa, &QLineEdit::editingFinished, this, &BaixaDeTitulo::valorBaixaExit);
    // Costs and discount put the new total in "PAGO:"; the rates leave it.
    // A box passed by Enter without typing changes nothing: the interest
    // typed after it still sets the daily rate.
    for (QLineEdit *e : {DBEdit13, DBEdit1, DBEdit5, DBEdit6})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (RecusarValor(e))
                return;
            if (e->isModified())
                m_taxaPelosJuros = false;
            ZeroSeVazia(e);
            calcular(e == DBEdit13 || e == DBEdit1);
        });
    connect(juros, &QLineEdit::editingFinished, this, &BaixaDeTitulo::jurosExit);
    connect(multa, &QLineEdit::editingFinished, this, [this] {
        if (RecusarValor(multa))
            return;
        if (multa->isModified())
            m_taxaPelosJuros = false;
        ZeroSeVazia(multa);
    });
    // Leaving the carrier list, chosen there or named by the code typed
    // beside it, the title takes that carrier's boleto fee.
    const auto taxaDoPortador = [this] {
        if (m_titulo && DBLookupComboBox2->currentIndex() >= 0)
            m_titulo->txEmisbol = Currency::fromVariant(
                ListasDaFinanca(m_contexto.DM().Conexao()).TaxaDoBoleto(DBLookupComboBox2->currentData().toString()));
    };
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this, taxaDoPortador](int i) {
        DBEdit3->setText(DBLookupComboBox2->itemData(i).toString());
        taxaDoPortador();
    });
    AoSairParaOutroControle(DBLookupComboBox2, taxaDoPortador);
    connect(DBLookupComboBox3, &QComboBox::activated, this, [this](int i) {
        DBEdit4->setText(DBLookupComboBox3->itemData(i).toString());
        DBEdit4Exit();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid1Escolher(r); });
    connect(DBGrid1, &QTableWidget::cellActivated, this, [this](int r, int) { DBGrid1Escolher(r); });

    entradaDeCheques = [this](const TituloParaBaixa &t, Currency aReceber) -> std::optional<QList<ChequeRecebido>> {
        Tf_IncCheq dialogo(m_contexto, EntradaDeCheques::Modo::UmTitulo, aReceber, this);
        dialogo.codcli = QString::number(t.codcli);
        dialogo.empcli = t.empcli;
        // The chosen payment type's account receives the cheques.
        const int conta = ListasDaFinanca(m_contexto.DM().Conexao()).ContaDoTipo(tipoEscolhido());
        dialogo.codconta = QString::number(conta);
        dialogo.cdcli->setText(QString::number(t.codcli));
        dialogo.pedido->setText(QString::number(t.nrtit));
        dialogo.codred->setText(QString::number(conta));
        dialogo.Edit1->setText(DinheiroExibido(aReceber));
        // The cheques pay this title: its number, its customer and the
        // purchase value (the amount to settle) are given, not typed.
        dialogo.DBEdit3->setReadOnly(true);
        dialogo.exec();
        if (!dialogo.passou())
            return std::nullopt;
        return dialogo.cheques();
    };
}

void BaixaDeTitulo::aoAbrir()
{
    try {
        if (aPagar())
            abrirAPagar();
        else
            abrirAReceber();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

QDate BaixaDeTitulo::dataDaBaixa() const
{
    return DataDaBaixa(m_data, m_contexto.Relogio().now().date());
}

std::optional<QString> BaixaDeTitulo::nomeDaConta(const QString &codigo) const
{
    // Only an analytic account takes entries.
    const std::optional<QString> nome =
        ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(codigo.toInt(), {.analiticas = true});
    st_conta->setText(nome.value_or(QString()));
    return nome;
}

bool BaixaDeTitulo::acimaDoTotal(Currency pago, Currency total) const
{
    if (pago.roundedHalfAwayFromZero(2) <= total.roundedHalfAwayFromZero(2))
        return false;
    MensagemOK(u"Valor informado maior o normal corrigido!"_s);
    valorBaixa->setFocus();
    return true;
}

QList<QLineEdit *> BaixaDeTitulo::caixasDeValorAPagar() const
{
    return {DBEdit3, DBEdit5, DBEdit4, DBEdit6, DBEdit2, DBEdit1, valorBaixa};
}

bool BaixaDeTitulo::confirmar() const
{
    return MensagemSimNao(m_feicao.confirmacao) == 1;
}

void BaixaDeTitulo::btconfClick()
{
    if (aPagar())
        baixarAPagar();
    else
        receber();
}

// The payable side.

void BaixaDeTitulo::preencherListasAPagar()
{
    Session &s = m_contexto.DM().Conexao();
    EncherTiposQueLancamNoCaixa(tipo, s, false);
    port->clear();
    m_portadores = ListasDaFinanca(s).Bancos(FiltroDeBancos::AtivosComConta, OrdemDaLista::PorNome);
    for (const ItemDaLista &b : m_portadores) {
        const int codigo = b.codigo.toString().trimmed().toInt();
        port->addItem(u"%1 - %2"_s.arg(codigo, 4, 10, QLatin1Char('0')).arg(b.texto),
                      u"%1"_s.arg(codigo, 4, 10, QLatin1Char('0')));
    }
}

void BaixaDeTitulo::abrirAPagar()
{
    preencherListasAPagar();
    const bool retroativa = PrepararDataDaBaixa(EdtDataCalc, m_contexto);
    carregarAPagar();
    if (retroativa)
        EdtDataCalc->setFocus();
    else
        valorBaixa->setFocus();
}

void BaixaDeTitulo::carregarAPagar()
{
    m_aPagar = TituloAPagarPorChave(m_contexto.DM().Conexao(), cod, cdemp);
    if (!m_aPagar || m_aPagar->statit != u"A"_s) {
        m_aPagar.reset();
        btconf->setEnabled(false);
        MensagemOK(u"Título não encontrado ou não está em aberto!"_s);
        return;
    }
    const TituloAPagar &t = *m_aPagar;
    if (windowTitle() == m_feicao.forma.titulo && !t.defor.isEmpty())
        setWindowTitle(t.defor);
    tit->setText(u" "_s + t.cdtit);
    seq->setText(u" "_s + t.seqtit);
    valor->setText(DinheiroExibido(t.valtit));
    vencto->setText(t.ventit.toString(u"dd/MM/yyyy"_s));
    jp->setText(DinheiroExibido(t.pctit));
    diasP->setText(QString::number(t.diasprost));
    // The boxes show every charge the total counts.
    const EncargosAPagar e = CalcularEncargosAPagar(t, dataDaBaixa());
    DBEdit3->setText(DinheiroExibido(t.jurdia));
    DBEdit5->setText(DinheiroExibido(e.juros));
    DBEdit4->setText(DinheiroExibido(t.mulven));
    DBEdit6->setText(DinheiroExibido(t.vloficio));
    DBEdit2->setText(DinheiroExibido(t.outdesp));
    DBEdit1->setText(DinheiroExibido(t.vldesc));
    codconta->setText(t.codred > 0 ? QString::number(t.codred) : QString());
    codcontaExit();
    // The payment leaves the carrier the title was entered on, when the list
    // holds it, not whichever comes first by name.
    if (const int entrado = PortadorDigitado(t.cdpor, m_portadores); entrado >= 0)
        port->setCurrentIndex(entrado);
    calcularAPagar();
}

void BaixaDeTitulo::calcularAPagar(const QWidget *deixada)
{
    if (!m_aPagar)
        return;
    // An amount refused in a box is not read as another: the amount due
    // stays until the box is typed again.
    for (const QLineEdit *e : caixasDeValorAPagar())
        if (ValorRecusado(e))
            return;
    if (recusarDescontoAcimaDoDevido(deixada))
        return;
    m_encargos = encargosDasCaixas();
    dias->setText(QString::number(m_encargos.dias));
    total->setText(m_encargos.total.toString(2, false));
    valorBaixa->setText(m_encargos.total.toString(2, false));
    cbst->setCurrentIndex(1);
}

EncargosAPagar BaixaDeTitulo::encargosDasCaixas() const
{
    // Money moves in cents: a charge typed finer counts at the cent, so the
    // amount due, the title and each cash-book entry agree.
    const auto centavos = [](const QLineEdit *caixa) { return DinheiroDaCaixa(caixa).roundedHalfAwayFromZero(2); };
    EncargosAPagar e;
    e.dias = DiasDeAtraso(m_aPagar->ventit, dataDaBaixa());
    e.juros = centavos(DBEdit5);
    e.multa = centavos(DBEdit4);
    e.oficio = centavos(DBEdit6);
    e.outras = centavos(DBEdit2);
    e.desconto = centavos(DBEdit1);
    e.total = TotalAPagar(*m_aPagar, e);
    return e;
}

bool BaixaDeTitulo::recusarDescontoAcimaDoDevido(const QWidget *deixada) const
{
    // A discount above what is owed would take the amount due below zero,
    // and no amount to pay could then be typed: the discount is corrected
    // first, the amount due left as it was.
    const EncargosAPagar e = encargosDasCaixas();
    if (e.total >= Currency())
        return false;
    // Paid beyond what it owes before any discount, the title has nothing
    // to settle, and no discount is to blame.
    if (const Currency semDesconto = e.total + e.desconto; semDesconto < Currency()) {
        MensagemOK(u"Nada a pagar: o já pago passa em %1 o que o título deve."_s.arg(DinheiroExibido(-semDesconto)));
        return true;
    }
    // Told once: another box the refusal's own move to the discount leaves
    // recomputes nothing, without a word.
    if (deixada != DBEdit1 && QApplication::focusWidget() == DBEdit1)
        return true;
    MensagemOK(u"Desconto maior que o valor devido: informe um desconto de até %1."_s.arg(
        DinheiroExibido(e.total + e.desconto)));
    DBEdit1->setFocus();
    DBEdit1->selectAll();
    return true;
}

void BaixaDeTitulo::DBEdit3Exit()
{
    if (RecusarValor(DBEdit3))
        return;
    ZeroSeVazia(DBEdit3);
    DBEdit5->setText(DinheiroExibido(
        JurosAPagar(DinheiroDaCaixa(DBEdit3), DiasDeAtraso(m_aPagar ? m_aPagar->ventit : QDate(), dataDaBaixa()))));
    calcularAPagar(DBEdit3);
}

void BaixaDeTitulo::encargoExit(QLineEdit *caixa)
{
    if (RecusarValor(caixa))
        return;
    ZeroSeVazia(caixa);
    calcularAPagar(caixa);
}

void BaixaDeTitulo::EdtDataCalcExit()
{
    if (!DataDaCaixaServe(EdtDataCalc, false)) {
        MensagemOK(u"Data inválida"_s);
        EdtDataCalc->setFocus();
        return;
    }
    // The interest follows the days of the date chosen; a day with the days
    // late the screen holds changes nothing owed, and a total interest typed
    // over stays.
    if (m_aPagar && DiasDeAtraso(m_aPagar->ventit, dataDaBaixa()) == m_encargos.dias)
        return;
    DBEdit3Exit();
}

void BaixaDeTitulo::codcontaExit()
{
    const QString codigo = codconta->text().trimmed();
    if (codconta->text().isEmpty()) {
        st_conta->clear();
        return;
    }
    const std::optional<QString> nome = nomeDaConta(codigo);
    if (!nome && codigo.isEmpty() && MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1) {
        const QString c = PesquisarContaDeDespesa(m_contexto);
        if (!c.trimmed().isEmpty()) {
            codconta->setText(c.trimmed());
            codcontaExit();
        }
    }
}

void BaixaDeTitulo::valorBaixaExit()
{
    if (!aPagar()) {
        if (RecusarValor(valorBaixa))
            return;
        const Currency v = dinheiro(valorBaixa);
        valorBaixa->setText(DinheiroExibido(v));
        if (m_titulo)
            acimaDoTotal(v, m_calculo.total);
        return;
    }
    if (RecusarValor(valorBaixa))
        return;
    const Currency v = DinheiroDaCaixa(valorBaixa);
    if (acimaDoTotal(v, m_encargos.total))
        return;
    cbst->setCurrentIndex(QuitaOTitulo(v, m_encargos.total) ? 1 : 0);
    tipo->setFocus();
}

void BaixaDeTitulo::baixarAPagar()
{
    if (!m_aPagar)
        return;
    // The day written is the one the box shows: a text that is no date
    // settles nothing, rather than settling today.
    if (!DataDaCaixaServe(EdtDataCalc, false)) {
        MensagemOK(u"Data inválida"_s);
        EdtDataCalc->setFocus();
        return;
    }
    for (QLineEdit *e : caixasDeValorAPagar())
        if (RecusarValor(e))
            return;
    // "&Baixar" pressed by its key leaves no box: the box typed in is taken
    // as leaving it takes it, so the interest, the fine, the discount, the
    // amount due and the account's name are those written. An amount to pay
    // typed apart from the amount due is the payment the user means, and
    // stays, though the recomputation proposes the new amount due.
    {
        const QString digitado = valorBaixa->text();
        const bool parte = DinheiroDaCaixa(valorBaixa).roundedHalfAwayFromZero(2) !=
                           m_encargos.total.roundedHalfAwayFromZero(2);
        QWidget *emEdicao = focusWidget();
        const bool outroDia = DiasDeAtraso(m_aPagar->ventit, dataDaBaixa()) != m_encargos.dias;
        // The interest the day or the daily rate brings is told by their
        // own recomputation; the boxes as they stand are told here.
        if (!outroDia && emEdicao != DBEdit3 && recusarDescontoAcimaDoDevido(emEdicao))
            return;
        // A day that changes nothing owed leaves the interest as typed.
        if (outroDia)
            EdtDataCalcExit();
        else if (emEdicao == DBEdit3)
            DBEdit3Exit();
        else if (emEdicao == codconta)
            codcontaExit();
        else
            for (QLineEdit *e : {DBEdit5, DBEdit4, DBEdit6, DBEdit2, DBEdit1})
                if (emEdicao == e)
                    encargoExit(e);
        if (encargosDasCaixas().total < Currency())
            return;
        if (parte)
            valorBaixa->setText(digitado);
    }
    Session &s = m_contexto.DM().Conexao();
    const QDateTime agora = m_contexto.Relogio().now();
    PedidoDeBaixaAPagar p;
    p.titulo = *m_aPagar;
    p.titulo.jurdia = DinheiroDaCaixa(DBEdit3);
    p.titulo.defor = windowTitle();
    p.dataDaBaixa = dataDaBaixa();
    p.encargos = m_encargos;
    p.pago = DinheiroDaCaixa(valorBaixa);
    p.codred = codconta->text().trimmed().toInt();
    p.cdtpg = tipo->currentData().toInt();
    p.codpor = port->currentData().toString();
    p.obs = Edit1->text().trimmed().left(40);
    const AutorDaBaixa autor = AutorDaBaixaAtual(m_contexto);
    if (!ValidarADataDaBaixa([&] { ValidarBaixaAPagar(p, agora.date()); }, p.dataDaBaixa > agora.date(), EdtDataCalc))
        return;
    cbst->setCurrentIndex(QuitaOTitulo(p.pago, p.encargos.total) ? 1 : 0);
    if (!confirmar())
        return;
    // The account and the title's company are asked for once the payment
    // is confirmed; a refusal writes nothing.
    try {
        ValidarTituloDaBaixaAPagar(s, p, autor);
    } catch (const Error &e) {
        MensagemDoErro(e);
        if (p.codred <= 0 || !nomeDaConta(codconta->text().trimmed()))
            codconta->setFocus();
        return;
    }
    try {
        p.lancarNoCaixa = LancarNoLivroCaixa(m_contexto);
        GravarBaixaAPagar(s, p, autor, agora);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    emitirReciboAPagar(p);
    accept();
}

void BaixaDeTitulo::emitirReciboAPagar(const PedidoDeBaixaAPagar &p)
{
    if (MensagemSimNao(u"Deseja emitir um recibo para o fornecedor assinar?"_s) != 1)
        return;
    if (!m_contexto.Telas().existe(u"Tf_Recibo"_s)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Recibo Avulso"_s));
        return;
    }
    const FornecedorDoRecibo f = DadosDoFornecedorNoRecibo(p.titulo);
    // The supplier signs unless the payer names someone else.
    QString assinante = p.titulo.defor.trimmed();
    if (const auto outro = perguntar(u"Quem irá assinar o recibo"_s, u"Informe aqui:"_s, QString());
        outro && !outro->trimmed().isEmpty())
        assinante = outro->trimmed();
    AbrirModal(m_contexto, u"Tf_Recibo"_s, u"Recibo Avulso"_s, this,
               {{u"tag"_s, 1},
                {u"decli"_s, m_contexto.EmpresaAtual().FANTEMP()},
                {u"cnpjcpf"_s, m_contexto.EmpresaAtual().CNPJEMP()},
                {u"valor"_s, DinheiroExibido(p.pago)},
                {u"ref1"_s, st_conta->text()},
                {u"ref2"_s, p.obs},
                {u"fantfor"_s, p.titulo.fant},
                {u"nomefor"_s, p.titulo.defor},
                {u"cidfor"_s, f.cidade},
                {u"endfor"_s, f.endereco},
                {u"cepfor"_s, f.cep},
                {u"cpffor"_s, f.documento},
                {u"assinante"_s, assinante}});
}

// The receivable side.

void BaixaDeTitulo::preencherListasAReceber()
{
    Session &s = m_contexto.DM().Conexao();
    // By code, as the payables settlement: the cash type the shop starts
    // with comes first and is the one selected.
    EncherTiposQueLancamNoCaixa(tipo, s, false);
    const ListasDaFinanca listas(s);
    DBLookupComboBox2->clear();
    for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::Ativos, OrdemDaLista::PorNome))
        DBLookupComboBox2->addItem(b.texto, b.codigo.toString().trimmed());
    DBLookupComboBox3->clear();
    for (const ItemDaLista &c :
         listas.Contas({.natureza = FiltroDeContas::Natureza::Credito, .analiticas = true}))
        DBLookupComboBox3->addItem(c.texto, c.codigo.toInt());
    cbempcad->clear();
    for (int cdemp : listas.Empresas())
        cbempcad->addItem(QString::number(cdemp), cdemp);
}

void BaixaDeTitulo::abrirAReceber()
{
    preencherListasAReceber();
    PrepararDataDaBaixa(baixa, m_contexto);
    const QDate hoje = m_contexto.Relogio().now().date();
    if (autocod > 0) {
        tit->setEnabled(false);
        seq->setEnabled(false);
        if (const std::optional<TituloParaBaixa> t = TituloPorChave(m_contexto.DM().Conexao(), autocod, cdemp)) {
            baixa->setText(DataInicialDaBaixa(t->ventit, Database, hoje).toString(u"dd/MM/yyyy"_s));
            carregar(*t);
        }
        DBEdit14->setFocus();
    } else {
        tit->setFocus();
    }
}

Currency BaixaDeTitulo::dinheiro(QLineEdit *caixa) const
{
    return DinheiroDaCaixa(caixa);
}

Currency BaixaDeTitulo::guardadoOuDigitado(QLineEdit *caixa, Currency guardado) const
{
    // The box shows two decimals: while it still shows the title's amount,
    // the amount is the title's own, with the decimals stored past them.
    return caixa->text() == DinheiroExibido(guardado) ? guardado : dinheiro(caixa);
}

int BaixaDeTitulo::tipoEscolhido() const
{
    return tipo->currentData().toInt();
}

void BaixaDeTitulo::carregar(const TituloParaBaixa &t)
{
    m_taxaPelosJuros = false;
    m_titulo = t;
    setWindowTitle(t.decli);
    tit->setText(QString::number(t.nrtit));
    seq->setText(QString::number(t.seqtit));
    DBEdit14->setText(t.nossonum);
    valor->setText(u" "_s + DinheiroExibido(t.valtit));
    vencto->setText(u" "_s + t.ventit.toString(u"dd/MM/yyyy"_s));
    jp->setText(DinheiroExibido(t.pctit));
    // The rates are read back from their boxes by the computation and
    // written to the title: a rate of 0,125 % shown as 0,13 would change
    // both. Two decimals at least, and those the rate has up to four.
    DBEdit5->setText(NumeroExibido(t.jurdia, 4, 2));
    DBEdit6->setText(NumeroExibido(t.mulven, 4, 2));
    DBEdit13->setText(DinheiroExibido(t.custas));
    DBEdit1->setText(DinheiroExibido(t.vldesc));
    DBEdit15->setText(t.obstit);
    // A title entered without a carrier leaves the box empty, as the box
    // takes no code: a "0" there would be refused as an unknown carrier.
    DBEdit3->setText(t.codpor > 0 ? QString::number(t.codpor) : QString());
    DBLookupComboBox2->setCurrentIndex(t.codpor > 0 ? indiceDoPortador(QString::number(t.codpor)) : -1);
    DBEdit4->setText(t.codred > 0 ? QString::number(t.codred) : QString());
    DBEdit4Exit();
    calcular(true);
}

void BaixaDeTitulo::esvaziar()
{
    m_titulo.reset();
    m_calculo = {};
    // Nothing of the title emptied stays in sight: not its customer in the
    // caption, nor its carrier and account in the lists.
    setWindowTitle(m_feicao.forma.titulo);
    DBLookupComboBox2->setCurrentIndex(-1);
    DBLookupComboBox3->setCurrentIndex(-1);
    for (QLineEdit *e : {DBEdit14, valor, vencto, Ddias, DBEdit5, juros, DBEdit6, multa, DBEdit13, jp, DBEdit1, total,
                         valorBaixa, DBEdit3, DBEdit4, DBEdit15})
        e->clear();
    st_conta->clear();
}

void BaixaDeTitulo::calcular(bool reporValor)
{
    if (!m_titulo)
        return;
    // A rate or an amount refused in its box is not read as another: the
    // amount due stays until the box is typed again.
    for (const QLineEdit *e : {DBEdit5, DBEdit6, DBEdit13, DBEdit1})
        if (ValorRecusado(e))
            return;
    TituloParaBaixa t = *m_titulo;
    t.jurdia = dinheiro(DBEdit5);
    t.mulven = dinheiro(DBEdit6);
    t.custas = guardadoOuDigitado(DBEdit13, m_titulo->custas);
    t.vldesc = guardadoOuDigitado(DBEdit1, m_titulo->vldesc);
    m_titulo->jurdia = t.jurdia;
    m_titulo->mulven = t.mulven;
    m_calculo = CalcularBaixa(t, dataDaBaixa());
    Ddias->setText(QString::number(m_calculo.dias));
    juros->setText(DinheiroExibido(m_calculo.juros));
    multa->setText(DinheiroExibido(m_calculo.multa));
    total->setText(DinheiroExibido(m_calculo.total));
    if (reporValor)
        valorBaixa->setText(m_calculo.total.toString(2, false));
}

void BaixaDeTitulo::segExit()
{
    if (tit->text().trimmed().isEmpty() || seq->text().trimmed().isEmpty()) {
        esvaziar();
        DBEdit14->setFocus();
        return;
    }
    const std::optional<TituloParaBaixa> t =
        TituloPorNumero(m_contexto.DM().Conexao(), cbempcad->currentData().toInt(), tit->text().trimmed().toInt(),
                        seq->text().trimmed().toInt());
    if (!t) {
        MensagemOK(u"Título não encontrado!"_s);
        // The boxes show the number that found nothing: the title loaded
        // before is let go with its figures, so that "Baixar" cannot
        // settle a title other than the one the boxes name.
        esvaziar();
        tit->setFocus();
        return;
    }
    carregar(*t);
    m_taxaPelosJuros = true;
}

void BaixaDeTitulo::jurosExit()
{
    if (RecusarValor(juros))
        return;
    ZeroSeVazia(juros);
    if (!m_titulo || !m_taxaPelosJuros)
        return;
    const Currency digitado = dinheiro(juros);
    if (digitado.toString(2) == m_calculo.juros.toString(2))
        return;
    const auto taxa = TaxaDosJurosDigitados(*m_titulo, digitado, m_calculo.dias);
    if (!taxa)
        return;
    DBEdit5->setText(taxa->toString(4, true));
    calcular(true);
}

void BaixaDeTitulo::DBEdit14Exit()
{
    if (!tit->text().trimmed().isEmpty() || !seq->text().trimmed().isEmpty() || DBEdit14->text().trimmed().isEmpty() ||
        (m_titulo && m_titulo->nossonum == DBEdit14->text().trimmed()))
        return;
    m_encontrados = TitulosPorNossoNumero(m_contexto.DM().Conexao(), DBEdit14->text());
    if (m_encontrados.isEmpty()) {
        MensagemOK(u"Título não encontrado!"_s);
        // The title loaded before stays, and its boxes show it again: the
        // text that found nothing would otherwise be written as its bank
        // number by "Baixar", on a title the boxes no longer name.
        if (m_titulo) {
            tit->setText(QString::number(m_titulo->nrtit));
            seq->setText(QString::number(m_titulo->seqtit));
            DBEdit14->setText(m_titulo->nossonum);
        }
        tit->setFocus();
        return;
    }
    carregar(m_encontrados.first());
    if (m_encontrados.size() > 1) {
        DBGrid1->setRowCount(0);
        for (const TituloParaBaixa &t : m_encontrados) {
            const int r = DBGrid1->rowCount();
            DBGrid1->insertRow(r);
            DBGrid1->setItem(r, 0, Celula(QString::number(t.nrtit)));
            DBGrid1->setItem(r, 1, Celula(QString::number(t.seqtit)));
            DBGrid1->setItem(r, 2, Celula(DinheiroExibido(t.valtit)));
            DBGrid1->setItem(r, 3, Celula(QString::number(t.codpor)));
            DBGrid1->setItem(r, 4, Celula(t.nossonum));
        }
        DBGrid1->show();
        DBGrid1->setCurrentCell(0, 0);
        DBGrid1->setFocus();
    }
}

void BaixaDeTitulo::DBGrid1Escolher(int linha)
{
    if (linha < 0 || linha >= m_encontrados.size())
        return;
    carregar(m_encontrados[linha]);
    // The focus moves on before the list hides: hidden with the focus, the
    // list would keep it, and the keys typed would go nowhere. A date box
    // that takes no typing (no right to a past date) hands it to the rate
    // that follows it.
    (baixa->isReadOnly() ? static_cast<QWidget *>(DBEdit5) : baixa)->setFocus();
    DBGrid1->hide();
}

void BaixaDeTitulo::baixaExit()
{
    QString texto = baixa->text();
    texto.remove(u'_');
    if (QString(texto).remove(u'/').trimmed().isEmpty()) {
        baixa->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    } else if (!QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s).isValid()) {
        MensagemOK(u"Data inválida"_s);
        baixa->setFocus();
        return;
    }
    const QDate hoje = m_contexto.Relogio().now().date();
    bool limitada = false;
    const QDate d = LimitarDataDaBaixa(dataDaBaixa(), hoje, m_contexto.ConfigAtual().DIASBAIXARCONTAS(),
                                       m_contexto.Sessao().administrador, &limitada);
    if (limitada)
        MensagemOK(u"Esta conta não pode ser baixada com esta data, pois está acima do limite de dias permitido!"_s);
    baixa->setText(d.toString(u"dd/MM/yyyy"_s));
    calcular(true);
}

void BaixaDeTitulo::portadorExit()
{
    const QString codigo = DBEdit3->text().trimmed();
    if (codigo.isEmpty())
        return;
    const int i = indiceDoPortador(codigo);
    if (i < 0) {
        MensagemOK(u"Código do Portador Inválido!!!"_s);
        DBEdit3->setFocus();
        return;
    }
    DBLookupComboBox2->setCurrentIndex(i);
}

int BaixaDeTitulo::indiceDoPortador(const QString &codigo) const
{
    // A title holds its carrier as a number (1) and the register may hold
    // the bank's code with its zeros ("001"): the same carrier. The code
    // written as registered wins over one that only reads the same.
    const QString c = codigo.trimmed();
    if (const int i = DBLookupComboBox2->findData(c); i >= 0)
        return i;
    const auto semZeros = [](const QString &texto) {
        QString t = texto.trimmed();
        while (t.size() > 1 && t.startsWith(u'0'))
            t.remove(0, 1);
        return t;
    };
    const QString procurado = semZeros(c);
    for (int i = 0; i < DBLookupComboBox2->count(); ++i)
        if (semZeros(DBLookupComboBox2->itemData(i).toString()) == procurado)
            return i;
    return -1;
}

void BaixaDeTitulo::DBEdit4Exit()
{
    const QString codigo = DBEdit4->text().trimmed();
    // The list beside the code names the same account, or none: left on
    // its first entry it would show another account than the one written.
    DBLookupComboBox3->setCurrentIndex(codigo.isEmpty() ? -1 : DBLookupComboBox3->findData(codigo.toInt()));
    if (codigo.isEmpty()) {
        st_conta->clear();
        // Emptied, the box leaves the title without an account: the
        // settlement then asks for one instead of writing the one before.
        if (m_titulo)
            m_titulo->codred = 0;
        return;
    }
    if (!nomeDaConta(codigo)) {
        // The refusal the payables give for the same box, word for word:
        // users know the account message by it.
        MensagemOK(u"Código da Conta Despesa Inválido!!!"_s);
        DBEdit4->setFocus();
        return;
    }
    if (m_titulo)
        m_titulo->codred = codigo.toInt();
}

void BaixaDeTitulo::receber()
{
    // The list of the titles a bank number found is open (the press that
    // left the number opened it): the title is chosen there first, the
    // first one listed is not settled in its place.
    if (DBGrid1->isVisible()) {
        DBGrid1->setFocus();
        return;
    }
    // The number typed over and the button reached without leaving the
    // instalment: the boxes name another title than the one loaded, or
    // name one while none is loaded (the number corrected after one that
    // found nothing). It is looked up as on leaving the instalment and
    // shown, and nothing is settled until "Baixar" is pressed on it.
    const QString numero = tit->text().trimmed();
    const QString parcela = seq->text().trimmed();
    const bool outroNumero = m_titulo
                                 ? numero.toInt() != m_titulo->nrtit || parcela.toInt() != m_titulo->seqtit
                                 : !numero.isEmpty() && !parcela.isEmpty();
    if (tit->isEnabled() && outroNumero) {
        segExit();
        return;
    }
    if (!m_titulo) {
        MensagemOK(u"Título não encontrado!"_s);
        tit->isEnabled() ? tit->setFocus() : DBEdit14->setFocus();
        return;
    }
    // Read without its sign or as nothing, an amount refused in its box
    // would be received, charged or granted as another.
    if (RecusarValores({DBEdit5, juros, DBEdit6, multa, DBEdit13, DBEdit1, valorBaixa}))
        return;
    // The date written is the one the box shows: a blank box is today, a
    // text that is not a date settles nothing.
    if (const QString data = QString(baixa->text()).remove(u'_').trimmed();
        QString(data).remove(u'/').trimmed().isEmpty()) {
        baixa->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    } else if (!QDate::fromString(data, u"dd/MM/yyyy"_s).isValid()) {
        MensagemOK(u"Data inválida"_s);
        baixa->setFocus();
        return;
    }
    // Unknown codes still in the carrier or account box are refused again:
    // the box is left without a word when the button is reached from it.
    if (const QString portador = DBEdit3->text().trimmed();
        !portador.isEmpty() && indiceDoPortador(portador) < 0) {
        MensagemOK(u"Código do Portador Inválido!!!"_s);
        DBEdit3->setFocus();
        return;
    }
    const QString conta = DBEdit4->text().trimmed();
    if (!conta.isEmpty() && !nomeDaConta(conta)) {
        MensagemOK(u"Código da Conta Despesa Inválido!!!"_s);
        DBEdit4->setFocus();
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    const QDateTime agora = m_contexto.Relogio().now();
    PedidoDeBaixa p;
    p.titulo = *m_titulo;
    // What the boxes show is what is written, left or not: the account in
    // its box (none when emptied) and the boleto fee of the carrier typed.
    p.titulo.codred = conta.isEmpty() ? 0 : conta.toInt();
    if (const QString portador = DBEdit3->text().trimmed(); !portador.isEmpty())
        p.titulo.txEmisbol = Currency::fromVariant(
            ListasDaFinanca(s).TaxaDoBoleto(DBLookupComboBox2->itemData(indiceDoPortador(portador)).toString()));
    p.titulo.nossonum = DBEdit14->text().trimmed();
    p.titulo.obstit = DBEdit15->text().trimmed();
    p.dataDaBaixa = dataDaBaixa();
    // Money is received, charged and granted in cents: an amount typed
    // finer is written as the cent it shows once left.
    p.recebido = dinheiro(valorBaixa).roundedHalfAwayFromZero(2);
    p.juros = dinheiro(juros).roundedHalfAwayFromZero(2);
    p.multa = dinheiro(multa).roundedHalfAwayFromZero(2);
    p.custas = dinheiro(DBEdit13).roundedHalfAwayFromZero(2);
    p.desconto = dinheiro(DBEdit1).roundedHalfAwayFromZero(2);
    // The title keeps the costs and the discount it holds, every decimal,
    // unless they were typed over; the cash book takes them in cents.
    p.titulo.custas = guardadoOuDigitado(DBEdit13, m_titulo->custas);
    p.titulo.vldesc = guardadoOuDigitado(DBEdit1, m_titulo->vldesc);
    p.calculo = m_calculo;
    p.cdtpg = tipoEscolhido();
    p.portador = DBEdit3->text().trimmed().toInt();
    // The carrier box stands for the title's carrier: the money received
    // goes into the cash book of the carrier chosen there (a cash receipt
    // into the shop's wallet), not of the one the title was issued with.
    if (p.portador > 0)
        p.titulo.codpor = p.portador;
    p.historico = windowTitle();
    const AutorDaBaixa autor = AutorDaBaixaAtual(m_contexto);
    if (!ValidarADataDaBaixa([&] { ValidarDataEValor(p, agora.date()); }, p.dataDaBaixa > agora.date(), baixa))
        return;
    // A rate lowered after "PAGO:" was filled leaves the amount as it was,
    // above the new total: more than is due is not recorded as received.
    if (acimaDoTotal(p.recebido, m_calculo.total))
        return;
    if (!confirmar())
        return;
    // Confirmed, the title's own checks: its account, then its company.
    try {
        ValidarTituloDaBaixa(s, p, autor);
    } catch (const Error &e) {
        MensagemDoErro(e);
        if (p.titulo.codred <= 0)
            DBEdit4->setFocus();
        return;
    }
    const bool pedeCheques = ListasDaFinanca(s).TipoPedeCheques(p.cdtpg);
    if (pedeCheques) {
        const std::optional<QList<ChequeRecebido>> cheques = entradaDeCheques(p.titulo, p.recebido);
        if (!cheques || cheques->isEmpty()) {
            MensagemOK(u"Cheque Não foi Cadastrado no Sistema!"_s);
            return;
        }
        p.cheques = *cheques;
        Currency soma;
        for (const ChequeRecebido &c : p.cheques)
            soma += c.valor;
        p.recebido = soma;
    }
    // Cheques go into the cash book with their own entries, one each, as
    // they are recorded: there is no posting left to ask about, and a "Não"
    // that changed nothing would mislead.
    p.lancarNoCaixa = p.cheques.isEmpty() ? LancarNoLivroCaixa(m_contexto) : true;
    BaixaFeita feita;
    try {
        feita = GravarBaixa(s, p, autor, agora);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    emitirRecibo(p, feita);
    DBEdit14->clear();
    if (tit->isEnabled()) {
        tit->clear();
        seq->clear();
        esvaziar();
        baixa->setText(agora.date().toString(u"dd/MM/yyyy"_s));
        tit->setFocus();
    } else {
        accept();
    }
}

void BaixaDeTitulo::emitirRecibo(const PedidoDeBaixa &p, const BaixaFeita &feita)
{
    if (!ImpRec->isChecked() && !CheckBox1->isChecked())
        return;
    const QDateTime agora = m_contexto.Relogio().now();
    if (ImpRec->isChecked()) {
        DadosDoReciboDaBaixa d;
        d.numero = feita.recibo;
        d.recebido = p.recebido;
        d.cliente = windowTitle();
        // The title settled: a number typed after it that found none is
        // still in the boxes.
        d.titulo = QString::number(p.titulo.nrtit);
        d.parcela = QString::number(p.titulo.seqtit);
        d.vencimento = vencto->text().trimmed();
        d.numnf = p.titulo.numnf;
        d.dias = Ddias->text();
        d.jurosAoDia = DBEdit5->text();
        d.multa = DBEdit6->text();
        d.custas = DBEdit13->text();
        d.descontos = DBEdit1->text();
        d.valtit = p.titulo.valtit;
        d.pctitAnterior = p.titulo.pctit;
        d.total = p.calculo.total;
        // What is overdue and what falls due is split at the server's
        // moment, as every terminal counts its titles, not this one's clock.
        Session &s = m_contexto.DM().Conexao();
        d.outros = ResumirTitulosEmAberto(s, p.titulo.codcli, p.titulo.empcli, AgoraNoServidor(s));
        d.emissao = agora;
        d.apelido = m_contexto.EmpresaAtual().APELIDO();
        m_contexto.Dialogos().Imprimir(LinhasDoReciboDaBaixa(d));
    }
    if (CheckBox1->isChecked()) {
        AbrirModal(m_contexto, u"Tf_Recibo"_s, u"Recibo Avulso"_s, this,
                   {{u"decli"_s, windowTitle()},
                    {u"ref1"_s, u"REF PAGAMENTO TITULO NR. "_s + QString::number(p.titulo.nrtit)},
                    {u"ref2"_s, st_conta->text()},
                    {u"ref3"_s, p.titulo.obstit},
                    {u"cnpjcpf"_s, p.titulo.cnpjcpf},
                    {u"valor"_s, DinheiroExibido(p.recebido)},
                    {u"cdcli"_s, p.titulo.codcli}});
    }
}

} // namespace vx::finance::forms
