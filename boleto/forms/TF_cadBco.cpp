/*
 * Lets the user look up, edit and store one bank account or carrier row. Leaving the code box
 * loads the row into m_carregada and copies it to the widgets; saving builds an edited copy from
 * the widgets and hands both versions to SalvarConta. limpar has to run before a row is shown,
 * because it fills the combos in which preencher then selects entries. The PIX key and certificate
 * parts add their own checks, which report through icons and a label beside the boxes.
 */
#include "boleto/forms/TF_cadBco.h"

#include "boleto/issue/CadastroDeBancos.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Texts.h"
#include "core/util/Currency.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/pix/PixUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::boleto::forms {

namespace {

// The dialog passed as parent owns the box, and limpar finds it through that parentage. With
// tamanho 0 the QLineEdit keeps its default length limit.
QLineEdit *caixa(QWidget *dono, const char *nome, int tamanho = 0)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    // The limit also cuts text set by code. Lowering one would shorten longer stored values once
    // the row is loaded and saved again.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QCheckBox *marca(QWidget *dono, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QComboBox *lista(QWidget *dono, const char *nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// textEdited fires for user input only, so the setText inside does not call the lambda again, and
// text loaded by preencher keeps its case.
void maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        // setText sends the cursor to the end, so its place is kept. Typing "b" between the
        // letters of "AC" gives "AbC" with the cursor at 2; after the change to "ABC" it goes back
        // to 2 instead of 3.
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
    });
}

// An empty box counts as 0 and " 42 " as 42. Text such as "12a", or a number too large for int,
// throws an Error that names the box by its label; bSalvarClick shows it.
int inteiroDe(const QLineEdit *e, const QString &rotulo)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw Error(u"\"%1\" deve ser um número inteiro: %2"_s.arg(rotulo, t));
    return n;
}

// Works like inteiroDe for money: an empty box gives a default Currency, and text that
// Currency::parse refuses throws an Error with the label.
Currency valorDe(const QLineEdit *e, const QString &rotulo)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw Error(u"\"%1\" deve ser um valor: %2"_s.arg(rotulo, t));
    return *v;
}

// Zero comes out as "0", not as an empty text; inteiroDe reads both back as 0.
QString numeroOuVazio(int n)
{
    return QString::number(n);
}

// Chooses the mask by length alone, without checking for digits: 14 characters turn
// "12345678000195" into "12.345.678/0001-95", 11 turn "12345678909" into "123.456.789-09". Other
// lengths come back trimmed and otherwise unchanged.
QString formatarCnpj(const QString &t)
{
    const QString s = t.trimmed();
    if (s.size() == 14)
        return s.left(2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
    if (s.size() == 11)
        return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
    return s;
}


// A combo whose entries carry the stored name as data is chosen by it;
// the others by their text.
void selecionar(QComboBox *c, const QString &texto)
{
    // findData gives -1 for combos filled with plain text, such as LAYOUT and PSP, so those fall
    // through to the exact text match. When neither finds the value, index -1 leaves the combo
    // with nothing selected.
    const int porNome = c->findData(texto.trimmed());
    c->setCurrentIndex(porNome >= 0 ? porNome : c->findText(texto.trimmed(), Qt::MatchExactly));
}

// Fits only combos whose entries carry data, here TIPOCOB and Ambiente. For a text-only combo it
// would return an empty string even with an entry selected.
QString nomeEscolhido(const QComboBox *c)
{
    return c->currentIndex() >= 0 ? c->currentData().toString() : QString();
}

} // namespace

// Creates the widgets first, then the layouts, then the connections, since each stage uses
// pointers set by the one before. Apart from LAYOUT, the combos stay empty here; limpar fills them
// when the window is shown.
TF_cadBco::TF_cadBco(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_cadBco"_s);
    setWindowTitle(u"Cadastro de Bancos e Portadores"_s);
    // Closing only hides the dialog, so it can be shown again; showEvent then resets its contents.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The register is where a shop starts its collection: the folders the
    // remittances, returns and backups go to are made here, before the
    // first one is needed. A folder that cannot be made is told when a
    // remittance needs it.
    boleto::GarantirPastasDaCobranca();

    DBEdit1 = caixa(this, "DBEdit1", 4);
    maiusculas(DBEdit1);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setText(u"F2"_s);
    DEBAN = caixa(this, "DEBAN", 50);
    maiusculas(DEBAN);
    AGENCIA = caixa(this, "AGENCIA", 10);
    DIGAGENCIA = caixa(this, "DIGAGENCIA", 2);
    CONTA = caixa(this, "CONTA", 10);
    DIGCONTA = caixa(this, "DIGCONTA", 2);
    BCO_LIM = caixa(this, "BCO_LIM");
    CARTEIRA = caixa(this, "CARTEIRA", 10);
    VARCARTEIRA = caixa(this, "VARCARTEIRA", 3);
    CEDENTE = caixa(this, "CEDENTE", 10);
    DIGCEDENTE = caixa(this, "DIGCEDENTE", 2);
    CONTRATO = caixa(this, "CONTRATO", 10);
    CBHOST = caixa(this, "CBHOST");
    REMESSA = caixa(this, "REMESSA");
    NRBOLETO = caixa(this, "NRBOLETO");
    LOTE = caixa(this, "LOTE");
    CONTABIL = caixa(this, "CONTABIL", 14);
    TXEMISBOL = caixa(this, "TXEMISBOL");
    CodTransmissao = caixa(this, "CodTransmissao", 20);
    CNPJConta = caixa(this, "CNPJConta", 18);
    ATIVO = marca(this, "ATIVO", u"Ativo"_s);
    EMITEBOL = marca(this, "EMITEBOL", u"Emite Boleto"_s);
    digital = marca(this, "digital", u"Banco Digital"_s);
    TIPOCOB = lista(this, "TIPOCOB");
    LAYOUT = lista(this, "LAYOUT");
    // These texts are themselves the stored values: editada saves currentText and selecionar looks
    // for the same text, so rewording an entry would stop existing rows from matching.
    LAYOUT->addItems({u"CNAB 240"_s, u"CNAB 400"_s});

    ChavePIX = caixa(this, "ChavePIX", 100);
    imgErroChave = new QLabel(u"⚠"_s, this);
    imgErroChave->setObjectName(u"imgErroChave"_s);
    imgErroChave->setToolTip(u"Chave PIX inválida"_s);
    TipoChavePIX = lista(this, "TipoChavePIX");
    // The type follows from the key through chaveMudou, so keyboard focus skips this combo. A
    // mouse click can still open its list.
    TipoChavePIX->setFocusPolicy(Qt::NoFocus);
    ClientID = caixa(this, "ClientID", 100);
    ClientSecret = caixa(this, "ClientSecret", 100);
    // Masks the display only; text() still returns the real value, which editada reads.
    ClientSecret->setEchoMode(QLineEdit::Password);
    CaminhoDoCert = caixa(this, "CaminhoDoCert", 100);
    imSantanderErroCertificadoPFX = new QToolButton(this);
    imSantanderErroCertificadoPFX->setObjectName(u"imSantanderErroCertificadoPFX"_s);
    imSantanderErroCertificadoPFX->setText(u"…"_s);
    imgErroCertificado = new QLabel(u"⚠"_s, this);
    imgErroCertificado->setObjectName(u"imgErroCertificado"_s);
    lbErroCertificado = new QLabel(this);
    lbErroCertificado->setObjectName(u"lbErroCertificado"_s);
    SenhaDoCert = caixa(this, "SenhaDoCert", 20);
    SenhaDoCert->setEchoMode(QLineEdit::Password);
    PSP = lista(this, "PSP");
    Ambiente = lista(this, "Ambiente");

    // The label is written as a link only so that a click emits linkActivated, which shows the
    // hint connected below; no page is opened.
    lbConta = new QLabel(u"<a href=\"#\">Conta</a>"_s, this);
    lbConta->setObjectName(u"lbConta"_s);

    auto *esquerda = new QFormLayout;
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(DBEdit1);
    codigo->addWidget(SpeedButton3);
    esquerda->addRow(u"Código"_s, codigo);
    esquerda->addRow(u"Nome"_s, DEBAN);
    auto *dados = new QGroupBox(u"Dados da Conta"_s, this);
    auto *fd = new QFormLayout(dados);
    auto *ag = new QHBoxLayout;
    ag->addWidget(AGENCIA);
    ag->addWidget(DIGAGENCIA);
    fd->addRow(u"Agência"_s, ag);
    auto *ct = new QHBoxLayout;
    ct->addWidget(CONTA);
    ct->addWidget(DIGCONTA);
    fd->addRow(lbConta, ct);
    fd->addRow(u"Limite"_s, BCO_LIM);
    esquerda->addRow(dados);
    esquerda->addRow(u"Carteira"_s, CARTEIRA);
    esquerda->addRow(u"Variação da Carteira"_s, VARCARTEIRA);
    auto *ced = new QHBoxLayout;
    ced->addWidget(CEDENTE);
    ced->addWidget(DIGCEDENTE);
    esquerda->addRow(u"Cedente"_s, ced);
    esquerda->addRow(u"Contrato/Convenio"_s, CONTRATO);
    esquerda->addRow(u"Cod Host"_s, CBHOST);
    esquerda->addRow(u"Última Remessa"_s, REMESSA);
    esquerda->addRow(u"Último Nosso Número"_s, NRBOLETO);
    esquerda->addRow(u"Último Lote"_s, LOTE);
    esquerda->addRow(u"Conta Contábil"_s, CONTABIL);
    esquerda->addRow(u"Taxa de Emis. Boletos"_s, TXEMISBOL);
    esquerda->addRow(u"Cód. Transmissão"_s, CodTransmissao);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(ATIVO);
    marcas->addWidget(EMITEBOL);
    marcas->addWidget(digital);
    esquerda->addRow(marcas);
    esquerda->addRow(u"Tipo"_s, TIPOCOB);
    esquerda->addRow(u"Layout"_s, LAYOUT);
    esquerda->addRow(u"CNPJ:"_s, CNPJConta);

    auto *pix = new QGroupBox(u"Informações Para Receber PIX"_s, this);
    auto *fp = new QFormLayout(pix);
    auto *chave = new QHBoxLayout;
    chave->addWidget(ChavePIX);
    chave->addWidget(imgErroChave);
    fp->addRow(u"Chave PIX"_s, chave);
    fp->addRow(u"Tipo Chave"_s, TipoChavePIX);
    fp->addRow(u"Client ID"_s, ClientID);
    fp->addRow(u"Client Secret"_s, ClientSecret);
    auto *cert = new QHBoxLayout;
    cert->addWidget(CaminhoDoCert);
    cert->addWidget(imSantanderErroCertificadoPFX);
    cert->addWidget(imgErroCertificado);
    fp->addRow(u"Arquivo Certificado (P12 / PFX)"_s, cert);
    fp->addRow(QString(), lbErroCertificado);
    fp->addRow(u"Senha do Certificado"_s, SenhaDoCert);
    fp->addRow(u"PSP"_s, PSP);
    fp->addRow(u"Ambiente"_s, Ambiente);

    bNovo = new QPushButton(u"Novo"_s, this);
    bNovo->setObjectName(u"bNovo"_s);
    bSalvar = new QPushButton(u"Salvar"_s, this);
    bSalvar->setObjectName(u"bSalvar"_s);
    bSair = new QPushButton(u"Sair"_s, this);
    bSair->setObjectName(u"bSair"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter in a box could press one
    // of them.
    for (QPushButton *b : {bNovo, bSalvar, bSair})
        b->setAutoDefault(false);

    auto *metades = new QHBoxLayout;
    metades->addLayout(esquerda);
    metades->addWidget(pix, 0, Qt::AlignTop);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bNovo);
    botoes->addWidget(bSalvar);
    botoes->addWidget(bSair);
    auto *l = new QVBoxLayout(this);
    l->addLayout(metades);
    l->addLayout(botoes);

    connect(DBEdit1, &QLineEdit::editingFinished, this, &TF_cadBco::DBEdit1Exit);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_cadBco::SpeedButton3Click);
    connect(bNovo, &QPushButton::clicked, this, &TF_cadBco::Novo);
    connect(bSalvar, &QPushButton::clicked, this, &TF_cadBco::bSalvarClick);
    connect(bSair, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged, unlike textEdited, also fires when code sets or clears the key, so the type and
    // the icon follow a loaded row too.
    connect(ChavePIX, &QLineEdit::textChanged, this, &TF_cadBco::chaveMudou);
    connect(imSantanderErroCertificadoPFX, &QToolButton::clicked, this, [this] {
        EscolherCertificado(QFileDialog::getOpenFileName(this, u"Arquivo Certificado (P12 / PFX)"_s));
    });
    // Suggests the account number as CEDENTE only while that box is blank. After "12345" has been
    // copied, changing CONTA to "54321" leaves CEDENTE at "12345". Loading a row does not trigger
    // this, as setText emits no editingFinished.
    connect(CONTA, &QLineEdit::editingFinished, this, [this] {
        if (CEDENTE->text().trimmed().isEmpty())
            CEDENTE->setText(CONTA->text());
    });
    connect(DIGCONTA, &QLineEdit::editingFinished, this, [this] {
        if (DIGCEDENTE->text().trimmed().isEmpty())
            DIGCEDENTE->setText(DIGCONTA->text());
    });
    connect(lbConta, &QLabel::linkActivated, this, [] {
        MostraMensagem(u"Preencher este campo com algum valor para que este cadastro fique disponível para o contas a "
                       "receber e tesouraria"_s,
                       u"Info"_s);
    });
    // Enter moves on from every box of the row and of the PIX data, past the
    // lookup button beside the code.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, DEBAN, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, BCO_LIM, CARTEIRA, VARCARTEIRA, CEDENTE,
                      DIGCEDENTE, CONTRATO, CBHOST, REMESSA, NRBOLETO, LOTE, CONTABIL, TXEMISBOL, CodTransmissao,
                      ATIVO, EMITEBOL, TIPOCOB, LAYOUT, CNPJConta, ChavePIX, ClientID, ClientSecret, CaminhoDoCert,
                      SenhaDoCert})
        .enterPassa({SpeedButton3});
}

// Show events can also come from the window system, for instance when a minimised window is
// restored. Those that AberturaDaJanela turns down must not reach limpar, which would wipe unsaved
// entries.
void TF_cadBco::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    limpar();
}

void TF_cadBco::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        SpeedButton3Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // never closes the register
    // Escape still gets to QDialog, which rejects the dialog.
    QDialog::keyPressEvent(e);
}

// Also called on its own by DBEdit1Exit before the lookup, so one account's PIX credentials do not
// remain under another code. It leaves the PSP and Ambiente combos alone.
void TF_cadBco::limparPix()
{
    for (QLineEdit *c : {ChavePIX, ClientID, ClientSecret, CaminhoDoCert, SenhaDoCert})
        c->clear();
    digital->setChecked(false);
    // Hidden after the boxes are cleared, because clearing a filled key runs chaveMudou, which
    // sets this icon as well.
    imgErroChave->setVisible(false);
    imgErroCertificado->setVisible(false);
    lbErroCertificado->clear();
}

void TF_cadBco::limpar()
{
    // Forgetting the loaded row matters as much as emptying the boxes: editada starts from it, and
    // DBEdit1Exit uses its code to tell whether an account is on screen.
    m_carregada = TT_BCO();
    // Reaches every line edit below the dialog, so a newly added one is cleared without being
    // listed here. Check boxes have to be named.
    for (QLineEdit *c : findChildren<QLineEdit *>())
        c->clear();
    for (QCheckBox *c : {ATIVO, EMITEBOL})
        c->setChecked(false);
    limparPix();
    // Refilling moves each combo's current index several times; the blockers keep those passing
    // changes from being signalled until the function ends.
    const QSignalBlocker b1(Ambiente), b2(TipoChavePIX), b3(TIPOCOB), b4(PSP);
    Ambiente->clear();
    // The caption is what the user sees; the name goes in as item data, which is what selecionar
    // searches and editada stores.
    for (const QString &nome : NomesDosAmbientesPix())
        Ambiente->addItem(LegendaDoAmbientePix(nome), nome);
    // Adding to an empty combo selects its first entry, so the index is put back to -1. Otherwise
    // a blank form would appear to have a choice made.
    Ambiente->setCurrentIndex(-1);
    TipoChavePIX->clear();
    // The order of this list has to match the values of TVIVoPIXTipoChave, because chaveMudou uses
    // the enum value as the index.
    TipoChavePIX->addItems(NomesDosTiposDeChavePix());
    TipoChavePIX->setCurrentIndex(-1);
    TIPOCOB->clear();
    for (const QString &nome : NomesDosTiposDeCobranca())
        TIPOCOB->addItem(LegendaDoTipoDeCobranca(nome), nome);
    TIPOCOB->setCurrentIndex(-1);
    PSP->clear();
    PSP->addItems(NomesDosPsps());
    PSP->setCurrentIndex(-1);
    LAYOUT->setCurrentIndex(-1);
    // Enabled before the focus call, since a disabled widget cannot take focus.
    DBEdit1->setEnabled(true);
    DBEdit1->setFocus();
}

// Unsaved entries are dropped without a question.
void TF_cadBco::Novo()
{
    limpar();
}

// Runs when the code box is left and again after a lookup. A code that is not found is no error:
// the screen then shows the row CarregarConta returned for it, ready to be filled in.
void TF_cadBco::DBEdit1Exit()
{
    // Opening the lookup takes focus from the code box, which can emit editingFinished. Without
    // this check the half-typed code would be loaded behind the lookup window.
    if (m_consultando)
        return;
    limparPix();
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty()) {
        // Leaving an empty register box (closing, "Novo") is no mistake.
        if (DBEdit1->isModified()) {
            DBEdit1->setModified(false);
            MensagemOK(u"Este campo não pode estar em branco!"_s);
        }
        return;
    }
    DBEdit1->setModified(false);
    try {
        bool existe = false;
        TT_BCO conta = CarregarConta(m_contexto.DM().Conexao(), codigo, &existe);
        if (!existe)
            conta.SetAmbiente(QString());
        // A new code typed into a screen that shows no stored account (or
        // left again) keeps the type and environment already chosen.
        const QString naTela = m_carregada.CDBAN().trimmed();
        // With nothing loaded, an unknown "0999" keeps the chosen type and environment, and so
        // does leaving the box again once "0999" is the loaded code. If "0001" is loaded and
        // "0999" is typed, the two codes differ and the choices made for "0001" are not carried
        // over.
        const bool novaSobreVazia = !existe && (naTela.isEmpty() || naTela == codigo);
        // Read before preencher, which overwrites both combos.
        const QString tipo = nomeEscolhido(TIPOCOB), ambiente = nomeEscolhido(Ambiente);
        // Replaced only after CarregarConta has returned, so an Error there leaves the earlier row
        // as the base for saving.
        m_carregada = conta;
        preencher(conta);
        if (novaSobreVazia) {
            if (!tipo.isEmpty())
                selecionar(TIPOCOB, tipo);
            if (!ambiente.isEmpty())
                selecionar(Ambiente, ambiente);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DEBAN->setFocus();
}

// Relies on limpar having filled the combos. setText fires neither textEdited nor editingFinished,
// so loading triggers no upper-casing and no copying into CEDENTE.
void TF_cadBco::preencher(const TT_BCO &c)
{
    DBEdit1->setText(c.CDBAN().trimmed());
    DEBAN->setText(c.DEBAN());
    AGENCIA->setText(c.AGENCIA());
    DIGAGENCIA->setText(c.DIGAGENCIA());
    CONTA->setText(c.CONTA());
    DIGCONTA->setText(c.DIGCONTA());
    // The text shown has to be one that Currency::parse accepts, because valorDe reads the same
    // box back on saving.
    BCO_LIM->setText(DinheiroExibido(c.BCO_LIM()));
    CARTEIRA->setText(c.CARTEIRA());
    VARCARTEIRA->setText(c.VARCARTEIRA());
    CEDENTE->setText(c.CEDENTE());
    DIGCEDENTE->setText(c.DIGCEDENTE());
    CONTRATO->setText(c.CONTRATO());
    CBHOST->setText(numeroOuVazio(c.CBHOST()));
    REMESSA->setText(numeroOuVazio(c.REMESSA()));
    NRBOLETO->setText(numeroOuVazio(c.NRBOLETO()));
    LOTE->setText(numeroOuVazio(c.LOTE()));
    CONTABIL->setText(c.CONTABIL());
    TXEMISBOL->setText(DinheiroExibido(c.TXEMISBOL()));
    CodTransmissao->setText(c.CodTransmissao());
    // Only "S" ticks the box; an empty or different value counts as unticked and is written back
    // as "N" by editada.
    ATIVO->setChecked(c.ATIVO().trimmed() == u"S"_s);
    EMITEBOL->setChecked(c.EMITEBOL().trimmed() == u"S"_s);
    selecionar(TIPOCOB, c.TIPOCOB());
    selecionar(LAYOUT, c.LAYOUT());
    digital->setChecked(c.digital().trimmed() == u"S"_s);
    ChavePIX->setText(c.ChavePIX().trimmed());
    ClientID->setText(c.ClientID().trimmed());
    ClientSecret->setText(c.ClientSecret().trimmed());
    CaminhoDoCert->setText(c.CaminhoDoCert().trimmed());
    SenhaDoCert->setText(c.SenhaDoCert().trimmed());
    CNPJConta->setText(formatarCnpj(c.CNPJConta()));
    // Must follow ChavePIX->setText, which lets chaveMudou pick a type from the key; coming later,
    // the stored type prevails.
    selecionar(TipoChavePIX, c.TipoChavePIX());
    selecionar(PSP, c.PSP());
    selecionar(Ambiente, AmbienteDaConta(c.Ambiente()));
    // An empty key is allowed and shows no warning; only a filled key whose type is not recognised
    // does.
    imgErroChave->setVisible(!ChavePIX->text().trimmed().isEmpty()
                             && pix::DetectarTipoChavePIX(ChavePIX->text()) == pix::TVIVoPIXTipoChave::tchNenhuma);
}

// Starts from a copy of the loaded row, so columns without a box here keep their values. Throws
// Error if a number or money box cannot be read, leaving m_carregada and the screen untouched.
TT_BCO TF_cadBco::editada() const
{
    TT_BCO c = m_carregada;
    c.SetCDBAN(DBEdit1->text().trimmed());
    c.SetDEBAN(DEBAN->text());
    c.SetAGENCIA(AGENCIA->text());
    c.SetDIGAGENCIA(DIGAGENCIA->text());
    c.SetCONTA(CONTA->text());
    c.SetDIGCONTA(DIGCONTA->text());
    c.SetBCO_LIM(valorDe(BCO_LIM, u"Limite"_s));
    c.SetCARTEIRA(CARTEIRA->text());
    c.SetVARCARTEIRA(VARCARTEIRA->text());
    c.SetCEDENTE(CEDENTE->text());
    c.SetDIGCEDENTE(DIGCEDENTE->text());
    c.SetCONTRATO(CONTRATO->text());
    c.SetCBHOST(inteiroDe(CBHOST, u"Cod Host"_s));
    c.SetREMESSA(inteiroDe(REMESSA, u"Última Remessa"_s));
    c.SetNRBOLETO(inteiroDe(NRBOLETO, u"Último Nosso Número"_s));
    c.SetLOTE(inteiroDe(LOTE, u"Último Lote"_s));
    c.SetCONTABIL(CONTABIL->text());
    c.SetTXEMISBOL(valorDe(TXEMISBOL, u"Taxa de Emis. Boletos"_s));
    c.SetCodTransmissao(CodTransmissao->text());
    c.SetATIVO(ATIVO->isChecked() ? u"S"_s : u"N"_s);
    c.SetEMITEBOL(EMITEBOL->isChecked() ? u"S"_s : u"N"_s);
    c.Setdigital(digital->isChecked() ? u"S"_s : u"N"_s);
    c.SetTIPOCOB(nomeEscolhido(TIPOCOB));
    c.SetLAYOUT(LAYOUT->currentText());
    c.SetChavePIX(ChavePIX->text());
    c.SetTipoChavePIX(TipoChavePIX->currentText());
    c.SetClientID(ClientID->text());
    c.SetClientSecret(ClientSecret->text());
    c.SetCaminhoDoCert(CaminhoDoCert->text());
    c.SetSenhaDoCert(SenhaDoCert->text());
    c.SetPSP(PSP->currentText());
    c.SetAmbiente(nomeEscolhido(Ambiente));
    // Takes off the punctuation that formatarCnpj added for display, so "12.345.678/0001-95" is
    // stored as "12345678000195".
    c.SetCNPJConta(SoNumeros(CNPJConta->text()));
    return c;
}

// Declining the confirmation or hitting an Error leaves the entries on screen to be corrected.
// Once SalvarConta returns, the form is cleared whatever the result says, as the result is used
// only for the message.
void TF_cadBco::bSalvarClick()
{
    if (DBEdit1->text().trimmed().isEmpty()) {
        MensagemOK(u"Atenção, o Campo código não pode estar vazio!!!"_s);
        DBEdit1->setFocus();
        return;
    }
    if (ConfirmaSimNao(u"Confirma Cadastro?"_s) != 1)
        return;
    try {
        // editada is called inside the try because a badly typed number throws from there, before
        // SalvarConta is reached.
        const ResultadoDaGravacao r = SalvarConta(m_contexto.DM().Conexao(), m_carregada, editada());
        MensagemOK(MensagemDaGravacao(r));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    limpar();
}

// Puts the chosen code in the box and then loads it by the same path as a typed one. An empty
// result leaves the screen as it was.
void TF_cadBco::SpeedButton3Click()
{
    shell::PedidoDeConsulta p;
    // Columns and headings pair up by position, "deban" with "Nome" and "cdban" with "Código", so
    // both lists must change together.
    p.campos = {u"deban"_s, u"cdban"_s, u"conta"_s, u"digConta"_s, u"agencia"_s};
    p.titulos = {u"Nome"_s, u"Código"_s, u"Conta"_s, u"Digito"_s, u"Agência"_s};
    p.tabela = u"t_bco"_s;
    p.campoRetorno = u"cdban"_s;
    m_consultando = true;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        // Has to be reset before DBEdit1Exit below, which would otherwise return at once without
        // loading. The catch resets it too, or the code box would stop loading after a failed
        // lookup.
        m_consultando = false;
        if (r.valor.trimmed().isEmpty())
            return;
        DBEdit1->setText(r.valor.trimmed());
        DBEdit1->setModified(true);
        DBEdit1Exit();
    } catch (const Error &e) {
        m_consultando = false;
        MensagemDoErro(e);
    }
}

// Runs on every change of the key, so the warning can show while a key is still being typed and
// goes away once its type is recognised.
void TF_cadBco::chaveMudou()
{
    const pix::TVIVoPIXTipoChave tipo = pix::DetectarTipoChavePIX(ChavePIX->text());
    TipoChavePIX->setCurrentIndex(int(tipo));
    imgErroChave->setVisible(!ChavePIX->text().trimmed().isEmpty() && tipo == pix::TVIVoPIXTipoChave::tchNenhuma);
}

// An empty choice, as when the file dialog is cancelled, keeps the current path but still repeats
// the check on it.
void TF_cadBco::EscolherCertificado(const QString &escolhido)
{
    if (!escolhido.trimmed().isEmpty())
        CaminhoDoCert->setText(CaminhoDoCertificado(escolhido));
    VerificarCertificado();
}

void TF_cadBco::VerificarCertificado()
{
    // The boleto:: prefix is needed: inside the class the bare name would find this member
    // function instead of the free one.
    const QString r = boleto::VerificarCertificado(CaminhoDoCert->text(), SenhaDoCert->text());
    lbErroCertificado->setText(r);
    // The label shows the returned text in either case, "OK" included; the icon appears for any
    // other text.
    imgErroCertificado->setVisible(r != u"OK"_s);
}

} // namespace vx::boleto::forms
