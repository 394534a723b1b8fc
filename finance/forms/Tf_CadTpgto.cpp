#include "finance/forms/Tf_CadTpgto.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Exibicao.h"
#include "core/util/TextFold.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/CadastroDePagamentos.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

const QStringList Modalidades{u"DINHEIRO"_s, u"CHEQUE"_s, u"CARTAO"_s, u"BOLETO"_s, u"OUTROS"_s};
const QStringList RotulosDasModalidades{u"Dinheiro"_s, u"Cheque"_s, u"Cartão"_s, u"Boleto"_s, u"Outros"_s};
const QStringList Tipos{u"Débito"_s, u"Crédito"_s, u"Nenhum"_s};

// The choice of `valores` a stored text names, read as the NFC-e reads it
// (case and accents aside: "CREDITO" is "Crédito"); -1 for none.
int EscolhaDoTexto(const QStringList &valores, const QString &texto)
{
    const QString procurado = TextFold::comparable(texto);
    for (qsizetype i = 0; i < valores.size(); ++i)
        if (TextFold::comparable(valores[i]) == procurado)
            return int(i);
    return -1;
}

// The text a group of choices saves: its choice, or what was stored when
// none is made.
QString TextoDaEscolha(const QStringList &valores, const QButtonGroup *grupo, const QString &carregado)
{
    return grupo->checkedId() >= 0 ? valores.value(grupo->checkedId()) : carregado;
}

// The fee and the largest discount are percentages: a point in them is the
// decimal comma, as the fee box turns a typed one into, so that a pasted
// "2.5" reads 2,5 and not 25 (a point beside a comma leaves no number, and
// the save says so). A value the screen itself shows, grouped in thousands
// with two decimals ("1.500,00", a largest discount left unlimited), is
// read as shown.
QString TextoDoPercentual(const QLineEdit *caixa)
{
    const QString texto = caixa->text().trimmed();
    if (const std::optional<Currency> v = Currency::parse(texto); v && DinheiroExibido(*v) == texto)
        return texto;
    return QString(texto).replace(u'.', u',');
}

// The percentage in the box: nothing when empty, else the value or an error
// naming the box and quoting what it holds.
std::optional<Currency> LerPercentual(const QLineEdit *caixa, const QString &nome)
{
    try {
        return LerDinheiro(TextoDoPercentual(caixa), nome);
    } catch (const Error &) {
        throw Error(u"\"%1\" não é um valor válido em %2."_s.arg(caixa->text().trimmed(), nome));
    }
}

} // namespace

Tf_CadTpgto::Tf_CadTpgto(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_CadTpgto"_s);
    setWindowTitle(u"Cadastro de Tipos de Pagamento"_s);
    auto *g = new QGridLayout;
    int linha = 0;
    auto campo = [this, g, &linha](const char *nome, const QString &rotulo, int tamanho = 0) {
        QLineEdit *e = Caixa(this, nome, tamanho);
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(e, linha, 1);
        ++linha;
        return e;
    };
    auto nomeAoLado = [this, g, &linha](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        g->addWidget(l, linha - 1, 2);
        return l;
    };
    // The "F2" button of the box just added, in the last column.
    auto f2 = [this, g, &linha](const char *nome) {
        QPushButton *b = Botao(this, nome, u"F2"_s);
        g->addWidget(b, linha - 1, 3);
        return b;
    };
    DBEdit16 = campo("DBEdit16", u"Código"_s);
    SpeedButton2 = f2("SpeedButton2");
    DBEdit167 = campo("DBEdit167", u"Descrição"_s, 20);
    MaiusculasAoDigitar(DBEdit167);
    DBEdit53 = campo("DBEdit53", u"Conta Crédito"_s);
    SpeedButton1 = f2("SpeedButton1");
    St_ctacred = nomeAoLado("St_ctacred");
    DBEdit1 = campo("DBEdit1", u"Taxa Adm"_s);
    DBEdit2 = campo("DBEdit2", u"Portador"_s);
    SpeedButton3 = f2("SpeedButton3");
    stfor = nomeAoLado("stfor");
    DBEdit3 = campo("DBEdit3", u"Código Cliente"_s, 5);
    SpeedButton4 = f2("SpeedButton4");
    g->addWidget(new QLabel(u"em caso de cartão integrar no contas receber"_s, this), linha - 1, 2);
    DBEdit4 = campo("DBEdit4", u"Intervalo dias"_s, 2);
    g->addWidget(new QLabel(u"dias para integrar ao contas a receber"_s, this), linha - 1, 2);
    DBEdit5 = campo("DBEdit5", u"Desconto Máximo na Venda: %:"_s);
    DBEdit6 = campo("DBEdit6", u"Op. Cartão:"_s);
    SpeedButton5 = f2("SpeedButton5");
    StaticText1 = nomeAoLado("StaticText1");

    auto *parcelas = new QGroupBox(this);
    auto *pl = new QVBoxLayout(parcelas);
    rbPelaCondicao = new QRadioButton(u"Pela Condição de Pagamento do Pedido"_s, parcelas);
    rbPeloCartao = new QRadioButton(u"Pelo Número de Parcelas do Cartão"_s, parcelas);
    rbPelaCondicao->setObjectName(u"rbPelaCondicao"_s);
    rbPeloCartao->setObjectName(u"rbPeloCartao"_s);
    pl->addWidget(rbPelaCondicao);
    pl->addWidget(rbPeloCartao);
    g->addWidget(parcelas, linha++, 0, 1, 3);

    auto grupo = [this, g, &linha](const QString &titulo, const QStringList &rotulos, int colunas) {
        auto *box = new QGroupBox(titulo, this);
        auto *bl = new QGridLayout(box);
        auto *bg = new QButtonGroup(box);
        for (int i = 0; i < rotulos.size(); ++i) {
            auto *rb = new QRadioButton(rotulos[i], box);
            bg->addButton(rb, i);
            bl->addWidget(rb, i / colunas, i % colunas);
        }
        g->addWidget(box, linha++, 0, 1, 3);
        return bg;
    };
    DBRadioGroup2 = grupo(u"Modalidade"_s, RotulosDasModalidades, 1);
    DBRadioGroup3 = grupo(u"Tipo"_s, Tipos, 3);

    auto caixa = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    DBCheckBox1 = caixa("DBCheckBox1", u"Integrar ao contas ao receber"_s);
    DBCheckBox2 = caixa("DBCheckBox2", u"Não gera comissão"_s);
    DBCheckBox3 = caixa("DBCheckBox3", u"Integrar ao Livro CX"_s);
    DBCheckBox4 = caixa("DBCheckBox4", u"Abrir Parcelamento"_s);
    DBCheckBox5 = caixa("DBCheckBox5", u"Desc. Não autorizado"_s);
    DBCheckBox6 = caixa("DBCheckBox6", u"Pede Senha no CX"_s);
    DBCheckBox7 = caixa("DBCheckBox7", u"Liberado para Promoção"_s);
    DBCheckBox8 = caixa("DBCheckBox8", u"Lançar Comissão PG"_s);
    DBCheckBox9 = caixa("DBCheckBox9", u"Ativo: S/N"_s);
    chkTEF = caixa("chkTEF", u"TEF"_s);
    chkPIX = caixa("chkPIX", u"PIX"_s);
    auto *flags = new QGridLayout;
    int i = 0;
    for (QCheckBox *c : {DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox5, DBCheckBox6, DBCheckBox7,
                         DBCheckBox8, DBCheckBox9, chkTEF, chkPIX}) {
        flags->addWidget(c, i / 3, i % 3);
        ++i;
    }
    BitBtn2 = Botao(this, "BitBtn2", u"Salvar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excluir"_s);
    BitBtn5 = Botao(this, "BitBtn5", u"Fechar"_s);
    // The theme: the form in its background colour, the buttons' panel in
    // the secondary one.
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    QFrame *painel = ui::controles::faixa(this, "Panel1", m_contexto.EstiloAtual().SecondaryColor);
    auto *b = new QHBoxLayout(painel);
    b->addStretch();
    b->addWidget(BitBtn2);
    b->addWidget(BitBtn3);
    b->addWidget(BitBtn5);
    // The payment form the NFC-e will carry for the type as it is on screen.
    lbFormaNFCe = new QLabel(this);
    lbFormaNFCe->setObjectName(u"lbFormaNFCe"_s);
    lbFormaNFCe->setWordWrap(true);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(flags);
    l->addWidget(lbFormaNFCe);
    l->addWidget(painel);
    connect(DBEdit167, &QLineEdit::textChanged, this, &Tf_CadTpgto::mostrarFormaNaNFCe);
    connect(DBRadioGroup2, &QButtonGroup::idToggled, this, &Tf_CadTpgto::mostrarFormaNaNFCe);
    connect(DBRadioGroup3, &QButtonGroup::idToggled, this, &Tf_CadTpgto::mostrarFormaNaNFCe);
    connect(chkPIX, &QCheckBox::toggled, this, &Tf_CadTpgto::mostrarFormaNaNFCe);

    for (const auto &[botao, caixa] : {std::pair{SpeedButton2, DBEdit16}, std::pair{SpeedButton1, DBEdit53},
                                       std::pair{SpeedButton3, DBEdit2}, std::pair{SpeedButton4, DBEdit3},
                                       std::pair{SpeedButton5, DBEdit6}})
        connect(botao, &QPushButton::clicked, this, [this, c = caixa] { pesquisarDaCaixa(c); });
    connect(DBEdit16, &QLineEdit::editingFinished, this, &Tf_CadTpgto::DBEdit16Exit);
    connect(DBEdit53, &QLineEdit::editingFinished, this, &Tf_CadTpgto::DBEdit53Exit);
    connect(DBEdit2, &QLineEdit::editingFinished, this, &Tf_CadTpgto::DBEdit2Exit);
    connect(DBEdit6, &QLineEdit::editingFinished, this, &Tf_CadTpgto::DBEdit6Exit);
    connect(DBEdit5, &QLineEdit::editingFinished, this, &Tf_CadTpgto::DBEdit5Exit);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &Tf_CadTpgto::DBEdit3Exit);
    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { m_taxaCarregada.reset(); });
    connect(DBEdit5, &QLineEdit::textEdited, this, [this] { m_descMaxCarregado.reset(); });
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_CadTpgto::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_CadTpgto::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *e : {DBEdit16, DBEdit53, DBEdit2, DBEdit3, DBEdit6})
        e->installEventFilter(this);
    // Enter moves on from every control that edits the type, the flags and
    // the choices too.
    QList<QWidget *> escolhas{rbPelaCondicao, rbPeloCartao};
    for (QButtonGroup *bg : {DBRadioGroup2, DBRadioGroup3})
        for (QAbstractButton *rb : bg->buttons())
            escolhas << rb;
    for (QCheckBox *c : {DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox5, DBCheckBox6, DBCheckBox7,
                         DBCheckBox8, DBCheckBox9, chkTEF, chkPIX})
        escolhas << c;
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit16, DBEdit167, DBEdit53, DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6})
        .enterAvanca(escolhas)
        .enterPassa({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        .decimal(DBEdit1)
        .somenteDigitos(DBEdit3)
        .somenteDigitos(DBEdit5);
}

Tf_CadTpgto::~Tf_CadTpgto()
{
    DesligarCaixas(this);
}

void Tf_CadTpgto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window coming back from being minimized is shown again by the
    // window system: that is no opening, and what is typed stays.
    if (!ui::AberturaDaJanela(e))
        return;
    DBCheckBox7->setVisible(m_contexto.EmpresaAtual().ESTLOCSN().trimmed() == u"S"_s);
    novo();
}

bool Tf_CadTpgto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        if (auto *caixa = qobject_cast<QLineEdit *>(objeto); caixa && pesquisarDaCaixa(caixa))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool Tf_CadTpgto::pesquisarDaCaixa(QLineEdit *caixa)
{
    if (caixa == DBEdit16)
        pesquisar(DBEdit16, u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s}, {u"Descrição"_s, u"Código"_s}, u"cdtpg"_s);
    else if (caixa == DBEdit53)
        pesquisar(DBEdit53, u"t_placon"_s, {u"decta"_s, u"codred"_s}, {u"Nome"_s, u"Código"_s}, u"codred"_s);
    else if (caixa == DBEdit2)
        pesquisar(DBEdit2, u"t_bco"_s, {u"deban"_s, u"cdban"_s}, {u"Nome"_s, u"Código"_s}, u"cdban"_s);
    else if (caixa == DBEdit3)
        pesquisar(DBEdit3, u"t_cli"_s, {u"decli"_s, u"cdcli"_s}, {u"Nome"_s, u"Código"_s}, u"cdcli"_s);
    else if (caixa == DBEdit6)
        pesquisar(DBEdit6, u"t_for"_s, {u"defor"_s, u"cdfor"_s, u"cdemp"_s}, {u"Nome"_s, u"Código"_s, u"cdemp"_s},
                  u"cdfor"_s);
    else
        return false;
    return true;
}

void Tf_CadTpgto::pesquisarOCorreto(QLineEdit *caixa, void (Tf_CadTpgto::*conferir)())
{
    // Opened from within the box's own check, the lookup leaves a code that
    // leaving the box no longer reports as an edit: it is checked at once,
    // so that its name shows beside it (and the operator's company follows).
    const QString antes = caixa->text();
    pesquisarDaCaixa(caixa);
    if (caixa->text() != antes)
        (this->*conferir)();
}

bool Tf_CadTpgto::pesquisarOutro() const
{
    return m_perguntarSeInvalido && MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1;
}

void Tf_CadTpgto::mostrarFormaNaNFCe()
{
    lbFormaNFCe->setText(nfe::GruposDoDocumento::FormaNaNFCe(Modalidades.value(DBRadioGroup2->checkedId()),
                                                             Tipos.value(DBRadioGroup3->checkedId()),
                                                             chkPIX->isChecked() ? u"S"_s : u"N"_s,
                                                             DBEdit167->text()));
}

int Tf_CadTpgto::codigoDoTipo() const
{
    // A code box left empty is a new type, even over a loaded one.
    return DBEdit16->text().trimmed().isEmpty() ? 0 : m_codigo;
}

void Tf_CadTpgto::novo()
{
    limpar();
    DBEdit16->clear();
    DBEdit16->setFocus();
}

void Tf_CadTpgto::limpar()
{
    m_codigo = 0;
    m_empfor = 0;
    m_ctataxa = 0;
    m_peddoc = false;
    m_modalidadeCarregada.clear();
    m_tipoCarregado.clear();
    m_parcelasCarregadas.clear();
    m_taxaCarregada.reset();
    m_descMaxCarregado.reset();
    for (QLineEdit *e : {DBEdit167, DBEdit53, DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6})
        e->clear();
    for (QLabel *l : {St_ctacred, stfor, StaticText1})
        l->clear();
    for (QCheckBox *c : {DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox5, DBCheckBox6, DBCheckBox7,
                         DBCheckBox8, chkTEF, chkPIX})
        c->setChecked(false);
    DBCheckBox9->setChecked(true);
    for (QButtonGroup *bg : {DBRadioGroup2, DBRadioGroup3}) {
        bg->setExclusive(false);
        for (QAbstractButton *b : bg->buttons())
            b->setChecked(false);
        bg->setExclusive(true);
    }
    for (QRadioButton *r : {rbPelaCondicao, rbPeloCartao}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void Tf_CadTpgto::DBEdit16Exit()
{
    bool ok = false;
    const int codigo = DBEdit16->text().trimmed().toInt(&ok);
    if (!ok || codigo <= 0) {
        DBEdit16->clear();
        return;
    }
    const std::optional<TipoDePagamento> t = ConfiguracoesDePagamento::Tipo(m_contexto.DM().Conexao(), codigo);
    if (!t) {
        // An unknown code starts a new type: the database gives its code.
        limpar();
        return;
    }
    // Nothing of a type shown before stays: a choice group or split the
    // loaded type has no value for shows none, and is saved so.
    limpar();
    m_codigo = t->cdtpg;
    m_empfor = t->empfor;
    m_ctataxa = t->ctataxa;
    m_peddoc = t->peddoc;
    m_taxaCarregada = t->taxaAdm;
    m_descMaxCarregado = t->descMax;
    DBEdit167->setText(t->detpg);
    DBEdit53->setText(t->codred ? QString::number(t->codred) : QString());
    DBEdit1->setText(DinheiroExibido(t->taxaAdm));
    DBEdit2->setText(t->fortaxa ? QString::number(t->fortaxa) : QString());
    DBEdit3->setText(t->cdclicart);
    DBEdit4->setText(t->intdiascart ? QString::number(*t->intdiascart) : QString());
    DBEdit5->setText(t->descMax ? DinheiroExibido(*t->descMax) : QString());
    DBEdit6->setText(t->cdfor ? QString::number(t->cdfor) : QString());
    m_modalidadeCarregada = t->codimpfiscal;
    m_tipoCarregado = t->tipo;
    m_parcelasCarregadas = t->dupPorParcCnd;
    rbPelaCondicao->setChecked(t->dupPorParcCnd == u"P"_s);
    rbPeloCartao->setChecked(t->dupPorParcCnd == u"C"_s);
    if (QAbstractButton *b = DBRadioGroup2->button(EscolhaDoTexto(Modalidades, t->codimpfiscal)))
        b->setChecked(true);
    if (QAbstractButton *b = DBRadioGroup3->button(EscolhaDoTexto(Tipos, t->tipo)))
        b->setChecked(true);
    DBCheckBox1->setChecked(t->quitpg);
    DBCheckBox2->setChecked(t->naocomis);
    DBCheckBox3->setChecked(t->lancacx);
    DBCheckBox4->setChecked(t->complcheq);
    DBCheckBox5->setChecked(t->negadesc);
    DBCheckBox6->setChecked(t->pedesenha);
    DBCheckBox7->setChecked(t->promosn);
    DBCheckBox8->setChecked(t->comrecsn);
    DBCheckBox9->setChecked(t->ativo);
    chkTEF->setChecked(t->tef);
    chkPIX->setChecked(t->pix);
    // The names of the stored codes beside their boxes; a code no longer
    // registered is asked about only when the user leaves its box.
    m_perguntarSeInvalido = false;
    DBEdit53Exit();
    DBEdit2Exit();
    DBEdit6Exit();
    m_perguntarSeInvalido = true;
}

void Tf_CadTpgto::pesquisar(QLineEdit *caixa, const QString &tabela, const QStringList &campos,
                            const QStringList &titulos, const QString &retorno)
{
    shell::PedidoDeConsulta p;
    p.campos = campos;
    p.titulos = titulos;
    p.tabela = tabela;
    p.campoRetorno = retorno;
    if (tabela == u"t_placon"_s)
        p.filtros = {{u"debcre"_s, shell::FiltroDaConsulta::Operador::Igual, u"C"_s},
                     {u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"A"_s}};
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (r.valor.isEmpty())
            return;
        caixa->setText(r.valor);
        if (caixa != DBEdit3)
            caixa->setFocus();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_CadTpgto::DBEdit53Exit()
{
    const QString codigo = DBEdit53->text().trimmed();
    if (codigo.isEmpty())
        return;
    const std::optional<QString> nome =
        ListasDaFinanca(m_contexto.DM().Conexao())
            .NomeDaConta(codigo.toInt(), {.natureza = FiltroDeContas::Natureza::Credito});
    St_ctacred->setText(nome.value_or(QString()));
    if (!nome && pesquisarOutro())
        pesquisarOCorreto(DBEdit53, &Tf_CadTpgto::DBEdit53Exit);
}

void Tf_CadTpgto::DBEdit2Exit()
{
    const QString codigo = DBEdit2->text().trimmed();
    if (codigo.isEmpty())
        return;
    const std::optional<QString> nome = ListasDaFinanca(m_contexto.DM().Conexao()).NomeDoBanco(codigo);
    stfor->setText(nome.value_or(QString()));
    if (!nome && pesquisarOutro())
        pesquisarOCorreto(DBEdit2, &Tf_CadTpgto::DBEdit2Exit);
}

void Tf_CadTpgto::DBEdit6Exit()
{
    const QString codigo = DBEdit6->text().trimmed();
    if (codigo.isEmpty())
        return;
    if (const std::optional<ItemDaLista> f = ListasDaFinanca(m_contexto.DM().Conexao()).FornecedorPorCodigo(codigo.toInt())) {
        StaticText1->setText(f->texto);
        m_empfor = f->codigo.toInt();
        return;
    }
    StaticText1->clear();
    if (pesquisarOutro())
        pesquisarOCorreto(DBEdit6, &Tf_CadTpgto::DBEdit6Exit);
}

bool Tf_CadTpgto::clienteDoCartaoCadastrado()
{
    try {
        CadastroDeTiposDePagamento::ConferirClienteDoCartao(m_contexto.DM().Conexao(), DBEdit3->text());
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

void Tf_CadTpgto::DBEdit3Exit()
{
    if (!clienteDoCartaoCadastrado())
        DBEdit3->setFocus();
}

void Tf_CadTpgto::DBEdit5Exit()
{
    // Empty, or no number (the save says so), it is left as it is.
    const std::optional<Currency> v =
        m_descMaxCarregado ? m_descMaxCarregado : Currency::parse(TextoDoPercentual(DBEdit5));
    if (!v)
        return;
    const Currency limitado = LimitarDescontoMaximo(*v, m_contexto.ConfigAtual().LMTDESC());
    if (m_descMaxCarregado)
        m_descMaxCarregado = limitado;
    DBEdit5->setText(DinheiroExibido(limitado));
}

void Tf_CadTpgto::BitBtn2Click()
{
    // The card customer is checked first, as leaving its box checks it: its
    // message shows even when an empty description then stops the save.
    const bool clienteRecusado = !clienteDoCartaoCadastrado();
    if (DBEdit167->text().trimmed().isEmpty()) {
        DBEdit167->setFocus();
        return;
    }
    if (clienteRecusado) {
        DBEdit3->setFocus();
        return;
    }
    TipoDePagamento t;
    t.cdtpg = codigoDoTipo();
    t.detpg = DBEdit167->text();
    t.cdclicart = DBEdit3->text().trimmed();
    // A number box holding what is no number stops the save, the box named:
    // stored as 0 it would lose the fee, the account or the carrier typed.
    QLineEdit *lendo = nullptr;
    try {
        const auto inteiro = [&lendo](QLineEdit *caixa, const QString &nome) {
            lendo = caixa;
            return LerInteiro(caixa->text(), nome).value_or(0);
        };
        // A fee, an interval or a largest discount below zero is no setting:
        // a negative fee would add to what the operator pays, a negative
        // interval would raise card receivables due before the sale.
        const auto semSinal = [](auto valor, const QString &nome) {
            if (valor < decltype(valor){})
                throw Error(u"O valor de %1 não pode ser negativo."_s.arg(nome));
            return valor;
        };
        t.codred = inteiro(DBEdit53, u"Conta Crédito"_s);
        lendo = DBEdit1;
        t.taxaAdm = semSinal(m_taxaCarregada ? *m_taxaCarregada
                                             : LerPercentual(DBEdit1, u"Taxa Adm"_s).value_or(Currency()),
                             u"Taxa Adm"_s);
        t.fortaxa = inteiro(DBEdit2, u"Portador"_s);
        // An empty interval stores none, as a type without one was loaded:
        // the counter spaces such a type's card receivables by its own 30
        // days, where a 0 would raise them all due on the day of the sale.
        lendo = DBEdit4;
        if (const std::optional<int> d = LerInteiro(DBEdit4->text(), u"Intervalo dias"_s))
            t.intdiascart = semSinal(*d, u"Intervalo dias"_s);
        // An empty box stores no maximum, which the sales screens read as no
        // limit; a "0,00" there would refuse every discount.
        lendo = DBEdit5;
        if (const std::optional<Currency> d = m_descMaxCarregado
                                                  ? m_descMaxCarregado
                                                  : LerPercentual(DBEdit5, u"Desconto Máximo na Venda"_s))
            t.descMax = LimitarDescontoMaximo(semSinal(*d, u"Desconto Máximo na Venda"_s),
                                              m_contexto.ConfigAtual().LMTDESC());
        t.cdfor = inteiro(DBEdit6, u"Op. Cartão"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        lendo->setFocus();
        return;
    }
    t.empfor = m_empfor;
    t.ctataxa = m_ctataxa;
    t.peddoc = m_peddoc;
    t.dupPorParcCnd = rbPelaCondicao->isChecked() ? u"P"_s : rbPeloCartao->isChecked() ? u"C"_s : m_parcelasCarregadas;
    t.codimpfiscal = TextoDaEscolha(Modalidades, DBRadioGroup2, m_modalidadeCarregada);
    t.tipo = TextoDaEscolha(Tipos, DBRadioGroup3, m_tipoCarregado);
    t.quitpg = DBCheckBox1->isChecked();
    t.naocomis = DBCheckBox2->isChecked();
    t.lancacx = DBCheckBox3->isChecked();
    t.complcheq = DBCheckBox4->isChecked();
    t.negadesc = DBCheckBox5->isChecked();
    t.pedesenha = DBCheckBox6->isChecked();
    t.promosn = DBCheckBox7->isChecked();
    t.comrecsn = DBCheckBox8->isChecked();
    t.ativo = DBCheckBox9->isChecked();
    t.tef = chkTEF->isChecked();
    t.pix = chkPIX->isChecked();
    try {
        CadastroDeTiposDePagamento::Salvar(m_contexto.DM().Conexao(), t, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        if (e.message().startsWith(u"Cliente"_s))
            DBEdit3->setFocus();
        return;
    }
    novo();
}

void Tf_CadTpgto::BitBtn3Click()
{
    if (MensagemSimNao(u"Deseja excluir este registro?"_s) != 1)
        return;
    // A type not saved yet is only taken off the screen: a new one, or one
    // whose code was emptied after it was loaded, which saved is a new type
    // too (deleting the loaded one would lose a type no longer on screen).
    if (const int codigo = codigoDoTipo(); codigo > 0) {
        try {
            CadastroDeTiposDePagamento::Excluir(m_contexto.DM().Conexao(), codigo);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    novo();
}

} // namespace vx::finance::forms
