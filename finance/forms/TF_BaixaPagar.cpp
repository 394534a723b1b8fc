/*
 * Settles one open payable title, which the caller names through cod and cdemp before the dialog
 * opens. aoAbrir fills the lists, prepares the date and loads the title; from then on the charge
 * boxes are the working copy, and leaving one leads to calcular, which rereads them into
 * m_encargos and rewrites the total and the amount to pay. btconfClick gathers title, boxes and
 * m_encargos into one request, checks it, asks, writes it and then offers the receipt. An empty
 * m_titulo means there is nothing to settle, and both calcular and btconfClick return at once.
 */
#include "finance/forms/TF_BaixaPagar.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/ValorDevido.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// The handlers hang on editingFinished, which setText does not emit. Code that fills a box must
// therefore call the matching handler itself, as carregar does for the account.
TF_BaixaPagar::TF_BaixaPagar(shell::IContextoDoMenu &contexto, QWidget *parent) : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"TF_BaixaPagar"_s);
    setWindowTitle(u"Baixa Contas a Pagar"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    perguntar = PerguntaPadrao(this);
    auto *g = new QGridLayout;
    auto rotulo = [this, g](const QString &texto, int l, int c) { g->addWidget(new QLabel(texto, this), l, c); };
    tit = Caixa(this, "tit");
    seq = Caixa(this, "seq");
    valor = Caixa(this, "valor");
    vencto = Caixa(this, "vencto");
    jp = Caixa(this, "jp");
    total = Caixa(this, "total");
    dias = Caixa(this, "dias");
    diasP = Caixa(this, "diasP");
    // These eight boxes only display values that carregar and calcular write; no handler listens
    // to them.
    for (QLineEdit *e : {tit, seq, valor, vencto, jp, total, dias, diasP})
        SomenteLeitura(e);
    DBEdit3 = Caixa(this, "DBEdit3");
    DBEdit5 = Caixa(this, "DBEdit5");
    DBEdit4 = Caixa(this, "DBEdit4");
    DBEdit6 = Caixa(this, "DBEdit6");
    DBEdit2 = Caixa(this, "DBEdit2");
    DBEdit1 = Caixa(this, "DBEdit1");
    EdtDataCalc = CaixaDeData(this, "EdtDataCalc");
    codconta = Caixa(this, "codconta");
    st_conta = new QLabel(this);
    st_conta->setObjectName(u"st_conta"_s);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    valorBaixa = Caixa(this, "valorBaixa");
    cbst = new QComboBox(this);
    cbst->setObjectName(u"cbst"_s);
    // The order is relied on elsewhere: index 0 is ABERTO and index 1 is QUITADO wherever
    // setCurrentIndex is called.
    cbst->addItems({u"ABERTO"_s, u"QUITADO"_s});
    // Disabled because the status follows from the amount to pay and is not the user's choice.
    cbst->setEnabled(false);
    tipo = new QComboBox(this);
    tipo->setObjectName(u"tipo"_s);
    port = new QComboBox(this);
    port->setObjectName(u"port"_s);
    Edit1 = Caixa(this, "Edit1", 40);
    MaiusculasAoDigitar(Edit1);
    // l is the current grid row. The last widget of each row is added with l++, so it still lands
    // in that row and the next label starts a new one.
    int l = 0;
    rotulo(u"Título"_s, l, 0);
    g->addWidget(tit, l, 1);
    g->addWidget(seq, l, 2);
    rotulo(u"Valor Título"_s, l, 3);
    g->addWidget(valor, l, 4);
    rotulo(u"Vencimento"_s, l, 5);
    g->addWidget(vencto, l++, 6);
    rotulo(u"Já Pago"_s, l, 0);
    g->addWidget(jp, l, 1);
    rotulo(u"Dias"_s, l, 3);
    g->addWidget(dias, l, 4);
    rotulo(u"Dias Protesto"_s, l, 5);
    g->addWidget(diasP, l++, 6);
    rotulo(u"Juros ao dia"_s, l, 0);
    g->addWidget(DBEdit3, l, 1);
    rotulo(u"Tot. Juros"_s, l, 3);
    g->addWidget(DBEdit5, l, 4);
    rotulo(u"Multa"_s, l, 5);
    g->addWidget(DBEdit4, l++, 6);
    rotulo(u"Oficio"_s, l, 0);
    g->addWidget(DBEdit6, l, 1);
    rotulo(u"Outras Desp."_s, l, 3);
    g->addWidget(DBEdit2, l, 4);
    rotulo(u"Valor Desconto"_s, l, 5);
    g->addWidget(DBEdit1, l++, 6);
    rotulo(u"Data Baixa"_s, l, 0);
    g->addWidget(EdtDataCalc, l, 1);
    rotulo(u"Valor Total"_s, l, 3);
    g->addWidget(total, l++, 4);
    rotulo(u"Conta"_s, l, 0);
    g->addWidget(codconta, l, 1);
    g->addWidget(SpeedButton1, l, 2);
    g->addWidget(st_conta, l++, 3, 1, 4);
    rotulo(u"Valor a Pagar"_s, l, 0);
    g->addWidget(valorBaixa, l, 1);
    rotulo(u"Status"_s, l, 3);
    g->addWidget(cbst, l++, 4);
    rotulo(u"Tipo"_s, l, 0);
    g->addWidget(tipo, l++, 1, 1, 3);
    rotulo(u"Portador"_s, l, 0);
    g->addWidget(port, l++, 1, 1, 3);
    rotulo(u"Observações"_s, l, 0);
    g->addWidget(Edit1, l++, 1, 1, 6);
    btconf = Botao(this, "btconf", u"&Baixar"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"&Fechar"_s);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(BarraDeBotoes({}, {btconf, BitBtn4}));
    for (QLineEdit *e : {DBEdit3, DBEdit5, DBEdit4, DBEdit6, DBEdit2, DBEdit1, valorBaixa, codconta})
        VirgulaNoLugarDoPonto(e);

    // The daily interest has its own handler because the interest amount in DBEdit5 must be worked
    // out again before the total; the other charges only need a new total.
    connect(DBEdit3, &QLineEdit::editingFinished, this, &TF_BaixaPagar::DBEdit3Exit);
    for (QLineEdit *e : {DBEdit5, DBEdit4, DBEdit6, DBEdit2, DBEdit1})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { encargoExit(e); });
    connect(EdtDataCalc, &QLineEdit::editingFinished, this, &TF_BaixaPagar::EdtDataCalcExit);
    connect(codconta, &QLineEdit::editingFinished, this, &TF_BaixaPagar::codcontaExit);
    connect(valorBaixa, &QLineEdit::editingFinished, this, &TF_BaixaPagar::valorBaixaExit);
    // Shared by the F2 button and the F2 key. A search closed without a choice leaves the box as
    // it was.
    auto pesquisar = [this] {
        const QString c = PesquisarConta(m_contexto, ContasAnaliticasDeDespesa());
        if (!c.trimmed().isEmpty()) {
            codconta->setText(c.trimmed());
            codcontaExit();
        }
    };
    connect(SpeedButton1, &QPushButton::clicked, this, pesquisar);
    F2Pesquisa(codconta, pesquisar);
    connect(btconf, &QPushButton::clicked, this, &TF_BaixaPagar::btconfClick);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    EnterPassaAoProximo(this);
}

void TF_BaixaPagar::preencherListas()
{
    Session &s = m_contexto.DM().Conexao();
    EncherTiposQueLancamNoCaixa(tipo, s, false);
    port->clear();
    for (const ItemDaLista &b : ListasDaFinanca(s).Bancos(FiltroDeBancos::AtivosComConta, OrdemDaLista::PorNome)) {
        const int codigo = b.codigo.toString().trimmed().toInt();
        // The code is padded to four digits both in the text and in the item data: 7 gives "0007 -
        // name" with "0007" as data, and btconfClick sends that padded text as the carrier.
        port->addItem(u"%1 - %2"_s.arg(codigo, 4, 10, QLatin1Char('0')).arg(b.texto),
                      u"%1"_s.arg(codigo, 4, 10, QLatin1Char('0')));
    }
}

// The order matters: carregar works out the interest for the date in EdtDataCalc, so the date has
// to be prepared first. An Error raised by any of these steps is shown here and the dialog stays
// open.
void TF_BaixaPagar::aoAbrir()
{
    try {
        preencherListas();
        const bool retroativa = PrepararDataDaBaixa(EdtDataCalc, m_contexto);
        carregar();
        if (retroativa)
            EdtDataCalc->setFocus();
        else
            valorBaixa->setFocus();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void TF_BaixaPagar::carregar()
{
    m_titulo = TituloAPagarPorChave(m_contexto.DM().Conexao(), cod, cdemp);
    // A title in any state but "A" is treated like one that does not exist. Dropping it keeps the
    // later handlers from working on it.
    if (!m_titulo || m_titulo->statit != u"A"_s) {
        m_titulo.reset();
        btconf->setEnabled(false);
        MensagemOK(u"Título não encontrado ou não está em aberto!"_s);
        return;
    }
    const TituloAPagar &t = *m_titulo;
    // The caption is replaced only while it is still the default one, so a name set by the caller
    // stays. btconfClick reads the caption back as the supplier's name.
    if (windowTitle() == u"Baixa Contas a Pagar"_s && !t.defor.isEmpty())
        setWindowTitle(t.defor);
    tit->setText(u" "_s + t.cdtit);
    seq->setText(u" "_s + t.seqtit);
    valor->setText(DinheiroExibido(t.valtit));
    vencto->setText(t.ventit.toString(u"dd/MM/yyyy"_s));
    jp->setText(DinheiroExibido(t.pctit));
    diasP->setText(QString::number(t.diasprost));
    // The boxes show every charge the total counts.
    const EncargosAPagar e = CalcularEncargosAPagar(t, dataDaBaixa());
    // calcular, called at the end, takes its figures from these boxes and not from the title, so
    // each charge has to be written before that call.
    DBEdit3->setText(DinheiroExibido(t.jurdia));
    DBEdit5->setText(DinheiroExibido(e.juros));
    DBEdit4->setText(DinheiroExibido(t.mulven));
    DBEdit6->setText(DinheiroExibido(t.vloficio));
    DBEdit2->setText(DinheiroExibido(t.outdesp));
    DBEdit1->setText(DinheiroExibido(t.vldesc));
    // A title without an account shows an empty box instead of 0.
    codconta->setText(t.codred > 0 ? QString::number(t.codred) : QString());
    codcontaExit();
    calcular();
}

QDate TF_BaixaPagar::dataDaBaixa() const
{
    return DataDaBaixa(EdtDataCalc, m_contexto.Relogio().now().date());
}

// Reads the interest amount as it stands in DBEdit5 and does not derive it from the daily rate;
// that is the work of DBEdit3Exit. Thus an interest amount typed by hand counts in the total.
void TF_BaixaPagar::calcular()
{
    if (!m_titulo)
        return;
    m_encargos.dias = DiasDeAtraso(m_titulo->ventit, dataDaBaixa());
    m_encargos.juros = DinheiroDaCaixa(DBEdit5);
    m_encargos.multa = DinheiroDaCaixa(DBEdit4);
    m_encargos.oficio = DinheiroDaCaixa(DBEdit6);
    m_encargos.outras = DinheiroDaCaixa(DBEdit2);
    m_encargos.desconto = DinheiroDaCaixa(DBEdit1);
    m_encargos.total = TotalAPagar(*m_titulo, m_encargos);
    dias->setText(QString::number(m_encargos.dias));
    total->setText(m_encargos.total.toString(2, false));
    // The full total replaces any partial amount typed before, which is why the status goes to
    // QUITADO with it.
    valorBaixa->setText(m_encargos.total.toString(2, false));
    cbst->setCurrentIndex(1);
}

// Also run after a change of date. It overwrites DBEdit5, so an interest amount typed by hand
// lasts only until the rate or the date is changed. Without a title a null due date is passed and
// calcular then does nothing.
void TF_BaixaPagar::DBEdit3Exit()
{
    if (DBEdit3->text().trimmed().isEmpty())
        DBEdit3->setText(u"0,00"_s);
    DBEdit5->setText(DinheiroExibido(JurosAPagar(DinheiroDaCaixa(DBEdit3), DiasDeAtraso(m_titulo ? m_titulo->ventit : QDate(),
                                                                         dataDaBaixa()))));
    calcular();
}

void TF_BaixaPagar::encargoExit(QLineEdit *caixa)
{
    if (caixa->text().trimmed().isEmpty())
        caixa->setText(u"0,00"_s);
    calcular();
}

void TF_BaixaPagar::EdtDataCalcExit()
{
    // The underscores are the blanks of the date mask and would spoil the parsing.
    const QString texto = QString(EdtDataCalc->text()).remove(u'_').trimmed();
    // A day that does not exist, such as 31/02/2024, is refused as well as an incomplete or empty
    // date. The interest and the total then stay as last calculated.
    if (!QDate::fromString(texto, u"dd/MM/yyyy"_s).isValid()) {
        MensagemOK(u"Data inválida"_s);
        EdtDataCalc->setFocus();
        return;
    }
    // The interest follows the days of the date chosen.
    DBEdit3Exit();
}

void TF_BaixaPagar::codcontaExit()
{
    const QString codigo = codconta->text().trimmed();
    if (codconta->text().isEmpty()) {
        st_conta->clear();
        return;
    }
    const std::optional<QString> nome =
        ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(codigo.toInt(), {.analiticas = true});
    // An unknown code blanks the label, so the name of the former account does not stay beside it.
    // The receipt takes its first reference line from this label.
    st_conta->setText(nome.value_or(QString()));
    if (!nome && codigo.isEmpty() &&
        MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1) {
        const QString c = PesquisarConta(m_contexto, ContasAnaliticasDeDespesa());
        if (!c.trimmed().isEmpty()) {
            codconta->setText(c.trimmed());
            codcontaExit();
        }
    }
}

void TF_BaixaPagar::valorBaixaExit()
{
    const Currency v = DinheiroDaCaixa(valorBaixa);
    // Both sides are rounded to cents first: a total of 99.996 counts as 100.00, so a payment of
    // 100.00 is accepted, where the raw values would refuse it.
    if (v.roundedHalfAwayFromZero(2) > m_encargos.total.roundedHalfAwayFromZero(2)) {
        MensagemOK(u"Valor informado maior o normal corrigido!"_s);
        valorBaixa->setFocus();
        return;
    }
    // A smaller amount is a part payment, and QuitaOTitulo decides whether the title counts as
    // settled or stays open.
    cbst->setCurrentIndex(QuitaOTitulo(v, m_encargos.total) ? 1 : 0);
    tipo->setFocus();
}

void TF_BaixaPagar::btconfClick()
{
    if (!m_titulo)
        return;
    Session &s = m_contexto.DM().Conexao();
    const QDateTime agora = m_contexto.Relogio().now();
    PedidoDeBaixaAPagar p;
    // The request works on a copy of the title. Typed values go into the copy, so a refused or
    // cancelled payment leaves m_titulo as loaded.
    p.titulo = *m_titulo;
    p.titulo.jurdia = DinheiroDaCaixa(DBEdit3);
    p.titulo.defor = windowTitle();
    p.dataDaBaixa = dataDaBaixa();
    // These are the charges of the last calcular, while the amount paid is read from its box just
    // below.
    p.encargos = m_encargos;
    p.pago = DinheiroDaCaixa(valorBaixa);
    // An empty or non-numeric account gives 0.
    p.codred = codconta->text().trimmed().toInt();
    p.cdtpg = tipo->currentData().toInt();
    p.codpor = port->currentData().toString();
    p.obs = Edit1->text().trimmed().left(40);
    const AutorDaBaixa autor = AutorDaBaixaAtual(m_contexto);
    // The check is passed in as a callback together with whether the date lies in the future and
    // the box it came from. A false result ends the attempt with the dialog still open.
    if (!ValidarADataDaBaixa([&] { ValidarBaixaAPagar(p, agora.date()); }, p.dataDaBaixa > agora.date(), EdtDataCalc))
        return;
    cbst->setCurrentIndex(QuitaOTitulo(p.pago, p.encargos.total) ? 1 : 0);
    // The title's checks before the question: a confirmed payment is not then refused.
    try {
        ValidarTituloDaBaixaAPagar(s, p, autor);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Confirma Baixa?"_s) != 1)
        return;
    // A failed write shows its message and keeps the dialog and its entries, so the user can
    // correct them and try again.
    try {
        p.lancarNoCaixa = LancarNoLivroCaixa(m_contexto);
        GravarBaixaAPagar(s, p, autor, agora);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Reached only after the write succeeded. Declining the receipt does not touch the payment,
    // and the dialog closes as accepted either way.
    emitirRecibo(p);
    accept();
}

void TF_BaixaPagar::emitirRecibo(const PedidoDeBaixaAPagar &p)
{
    if (MensagemSimNao(u"Deseja emitir um recibo para o fornecedor assinar?"_s) != 1)
        return;
    // Looked up before asking who signs, so the user is not questioned for a receipt that cannot
    // be opened.
    if (!m_contexto.Telas().existe(u"Tf_Recibo"_s)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Recibo Avulso"_s));
        return;
    }
    const FornecedorDoRecibo f = DadosDoFornecedorNoRecibo(p.titulo);
    // The supplier signs unless the payer names someone else.
    QString assinante = p.titulo.defor.trimmed();
    // Cancelling the question or answering with blanks keeps the supplier as signer.
    if (const auto outro = perguntar(u"Quem irá assinar o recibo"_s, u"Informe aqui:"_s, QString());
        outro && !outro->trimmed().isEmpty())
        assinante = outro->trimmed();
    // Here the company is the one paying, so its own name and CNPJ fill decli and cnpjcpf; the
    // receivables settlement puts the customer there.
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

} // namespace vx::finance::forms
