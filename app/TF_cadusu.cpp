/*
 * Edits user accounts on one screen: the account's fields are written together by bSalvarClick(),
 * while ticks of rights and companies are written one at a time as they are clicked. The code in
 * usu drives the rest: usuExit() looks it up, keeps the row in T_USER, notes in m_novo whether it
 * was absent, and refills fields, rights and companies. m_preenchendo is raised while a tick list
 * is being filled, so the fill is not taken for clicks. After a save the screen returns to the
 * state without a user and the account is sent to the platform on a worker thread.
 */
#include "app/TF_cadusu.h"

#include "sales/counter/ComandosDoPdv.h"

#include "app/TF_NovoCadUsu.h"
#include "app/Tf_CadUsuariosSub.h"
#include "app/Tf_CopyUsuarios.h"
#include "core/ui/TeclasDaTela.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/AcessoDoUsuarioNaPlataforma.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace vx::app {

namespace {
// Both values are compared with the hint that Menus holds for the chosen tab, and TabSet1Change()
// fills those two tabs from their own sources instead of the menu catalogue. The constructor
// stores HintDoCaixa itself for the counter's tab, while "J" has to arrive as the hint of a
// catalogue entry.
const QString HintDoCaixa = QStringLiteral("B.B");
const QString HintDosPortadores = QStringLiteral("J");
const QString SomenteNumeros = QStringLiteral("\rInforme somente números!");
// Each of these two texts serves as the label of its field and as the field name given to
// PercentualDigitado() on a save, so the error and the screen use the same words.
const QString DescontoDaColeta = QStringLiteral("Desconto Máximo na Coleta %");
const QString AcrescimoDaColeta = QStringLiteral("Acréscimo Máximo na Coleta %");

QComboBox *lista(QWidget *dono, const char *nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Fills a list keeping nothing of what it held; the line `escolhida` is
// selected, the empty first line when it is not there.
void preencher(QComboBox *c, const QStringList &linhas, const QString &escolhida = {})
{
    const QSignalBlocker quieto(c);
    c->clear();
    c->addItems(linhas);
    // findText() gives -1 for a line that is not there; std::max lifts it to 0, so the first row
    // is selected rather than none.
    c->setCurrentIndex(std::max(0, escolhida.isEmpty() ? 0 : int(c->findText(escolhida))));
}
} // namespace

// Members are initialised in the order the class declares them, and m_contas is built from
// m_session, so m_session has to stay declared ahead of it. In the body the widgets are created
// first and connected next; mostrarSemUsuario() comes near the end because it writes to fields and
// lists that must exist by then.
TF_cadusu::TF_cadusu(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent)
    , m_contexto(contexto)
    , m_session(contexto.DM().Conexao())
    , m_contas(std::make_unique<shell::ContasDeUsuario>(m_session, contexto.Direitos(), contexto.Relogio()))
    , T_USER(std::make_unique<TT_USERS>())
    , m_catalogo(&shell::CatalogoDoMenu())
{
    // The screen itself needs the right, whatever opened it.
    contexto.Direitos().exigir(shell::ContasDeUsuario::DireitoDaTela(), QStringLiteral("manter contas de usuários"));
    setObjectName(QStringLiteral("F_cadusu"));
    setWindowTitle(QStringLiteral(".:: Contas de Usuários"));

    using ui::controles::campo;
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    usu = new QComboBox(this);
    usu->setObjectName(QStringLiteral("usu"));
    usu->setEditable(true);
    // The limits for code, name and password (10, 30 and 10 characters) equal those in
    // TF_NovoCadUsu. Changing one screen alone would let an account be typed in one that does not
    // fit the other.
    usu->lineEdit()->setMaxLength(10);
    lbNumero = ui::controles::rotulo(this, "lbNumero");
    // Holds room for five digits even while the label is empty, so the code box beside it keeps
    // its width as users are loaded.
    lbNumero->setMinimumWidth(lbNumero->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    DEUSU = campo(this, "DEUSU");
    DEUSU->setMaxLength(30);
    SENHA = campo(this, "SENHA");
    MascararSenha(SENHA);
    SENHA->setMaxLength(10);
    btMostrarSenha = new QToolButton(this);
    btMostrarSenha->setObjectName(QStringLiteral("btMostrarSenha"));
    btMostrarSenha->setText(QStringLiteral("Ver"));
    btMostrarSenha->setToolTip(QStringLiteral("Mostra ou oculta a senha digitada."));
    btMostrarSenha->setCheckable(true);
    ADM = new QCheckBox(QStringLiteral("Administrador"), this);
    ADM->setObjectName(QStringLiteral("ADM"));
    ATIVO = new QCheckBox(QStringLiteral("Ativo"), this);
    ATIVO->setObjectName(QStringLiteral("ATIVO"));
    DESCMAX = campo(this, "DESCMAX");
    auto *linhaUsu = new QHBoxLayout;
    linhaUsu->addWidget(usu, 1);
    linhaUsu->addWidget(new QLabel(QStringLiteral("Código do Usuário:"), this));
    linhaUsu->addWidget(lbNumero);
    form->addRow(QStringLiteral("Usuário:"), linhaUsu);
    form->addRow(QStringLiteral("Nome:"), DEUSU);
    auto *linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(SENHA, 1);
    linhaSenha->addWidget(btMostrarSenha);
    form->addRow(QStringLiteral("Senha:"), linhaSenha);
    auto *flags = new QHBoxLayout;
    flags->addWidget(ADM);
    flags->addWidget(ATIVO);
    form->addRow(QString(), flags);
    form->addRow(QStringLiteral("Extra Desconto no Vendas %:"), DESCMAX);
    cbempcad = lista(this, "cbempcad");
    cbempcad->setToolTip(QStringLiteral("Empresa em que o usuário pode abrir e operar o caixa."));
    form->addRow(QStringLiteral("Empresa Cad:"), cbempcad);
    CBVen = lista(this, "CBVen");
    CBVen->setToolTip(QStringLiteral("Vendedor das vendas que o usuário faz no caixa."));
    // The account's links and contact beside its own fields, so the screen
    // keeps the height of a 1366×768 display.
    auto *ligacoes = new QFormLayout;
    ligacoes->addRow(QStringLiteral("Vendedor:"), CBVen);
    cbTecnico = lista(this, "cbTecnico");
    ligacoes->addRow(QStringLiteral("Técnico:"), cbTecnico);
    cbSetor = lista(this, "cbSetor");
    ligacoes->addRow(QStringLiteral("Setor:"), cbSetor);
    cbbancos = lista(this, "cbbancos");
    cbbancos->setToolTip(QStringLiteral("Portador em que os recebimentos do caixa do usuário são baixados."));
    ligacoes->addRow(QStringLiteral("Portador:"), cbbancos);
    edEmail = campo(this, "edEmail");
    edEmail->setMaxLength(60);
    edEmail->setToolTip(QStringLiteral("Também é o login do usuário na plataforma online."));
    ligacoes->addRow(QStringLiteral("E-mail:"), edEmail);
    edWhatsApp = campo(this, "edWhatsApp");
    edWhatsApp->setPlaceholderText(QStringLiteral("(__) _ ____-____"));
    ligacoes->addRow(QStringLiteral("WhatsApp:"), edWhatsApp);
    auto *campos = new QHBoxLayout;
    campos->addLayout(form, 3);
    auto *direita = new QVBoxLayout;
    direita->addLayout(ligacoes);
    campos->addLayout(direita, 2);
    lay->addLayout(campos);

    auto *coleta = new QGroupBox(QStringLiteral("Coleta"), this);
    coleta->setObjectName(QStringLiteral("pnColeta"));
    pnColeta = coleta;
    auto *formColeta = new QFormLayout(coleta);
    // Both limits live inside the group box, so hiding or showing pnColeta is enough to hide or
    // show them.
    edDescMaxCol = campo(coleta, "edDescMaxCol");
    edAcrMaxCol = campo(coleta, "edAcrMaxCol");
    formColeta->addRow(DescontoDaColeta + u':', edDescMaxCol);
    formColeta->addRow(AcrescimoDaColeta + u':', edAcrMaxCol);
    direita->addWidget(pnColeta);
    // Code, name and password move on with Enter (past the password's
    // "Ver"); the percentages take digits, "," and "." (a thousands point,
    // dropped when they are read), and a collection limit is written
    // formatted as Enter leaves it.
    auto &teclas = ui::TeclasDaTela::de(this)
                       .enterAvanca({usu, DEUSU, SENHA, edDescMaxCol, edAcrMaxCol})
                       .enterPassa({btMostrarSenha});
    for (QLineEdit *e : {DESCMAX, edDescMaxCol, edAcrMaxCol})
        teclas.somenteDigitos(e, SomenteNumeros, QStringLiteral(",."));
    for (QLineEdit *e : {edDescMaxCol, edAcrMaxCol})
        teclas.enterFaz(e, [this, e] {
            percentualAoSair(e);
            return true;
        });

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setExpanding(false);
    // Each tab and its hint are added in the same step, so position i in Menus belongs to tab i; a
    // tab added elsewhere without its hint would shift the rights shown. An entry becomes a tab
    // with tag 1 and a hint of at most two characters: "J" qualifies, a three-character "J.1" does
    // not. Failing that, the counter's entry is recognised by its caption and stored with
    // HintDoCaixa, whatever its own hint is.
    for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu()) {
        if (item.hint.size() <= 2 && item.tag == 1) {
            TabSet1->addTab(QString(item.caption).remove(u'&'));
            Menus << item.hint;
        } else if (item.caption == sales::AbaDosDireitosDoPdv()) {
            TabSet1->addTab(item.caption);
            Menus << HintDoCaixa;
        }
    }
    lay->addWidget(TabSet1);
    auto *listas = new QHBoxLayout;
    chk = new QListWidget(this);
    chk->setObjectName(QStringLiteral("chk"));
    emps = new QListWidget(this);
    emps->setObjectName(QStringLiteral("emps"));
    listas->addWidget(chk, 3);
    listas->addWidget(emps, 1);
    lay->addLayout(listas, 1);

    auto *botoes = new QHBoxLayout;
    using ui::controles::botao;
    bNovo = botao(this, "bNovo", QStringLiteral("Novo"));
    bSalvar = botao(this, "bSalvar", QStringLiteral("Salvar"));
    bExcluir = botao(this, "bExcluir", QStringLiteral("Excluir"));
    SpeedButton1 = botao(this, "SpeedButton1", QStringLiteral("Detalhes"));
    SpeedButton1->setToolTip(QStringLiteral("Acessos às telas do direito escolhido na lista."));
    SpeedButton3 = botao(this, "SpeedButton3", QStringLiteral("Copiar Direitos"));
    bSair = botao(this, "bSair", QStringLiteral("Sair"));
    for (auto *b : {bNovo, bSalvar, bExcluir, SpeedButton1, SpeedButton3, bSair})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    // A typed code arrives through editingFinished and a picked one through activated. Setting the
    // text or index from code emits neither, which is why the methods that change usu call
    // usuExit() or refresh the lists themselves.
    connect(usu->lineEdit(), &QLineEdit::editingFinished, this, &TF_cadusu::usuExit);
    connect(usu, &QComboBox::activated, this, [this] { usuExit(); });
    // Connected only now because adding the first tab already emits currentChanged, and
    // TabSet1Change() works on chk, which is created after the tabs.
    connect(TabSet1, &QTabBar::currentChanged, this, &TF_cadusu::TabSet1Change);
    connect(chk, &QListWidget::itemChanged, this, &TF_cadusu::chkClickCheck);
    connect(emps, &QListWidget::itemChanged, this, &TF_cadusu::empsClickCheck);
    connect(btMostrarSenha, &QToolButton::toggled, this, [this](bool mostrar) {
        SENHA->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(edWhatsApp, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // Up to two characters stay as typed and the mask is applied from the third on. setText()
        // does not emit textEdited, so the masked text does not come back through this lambda.
        if (texto.size() <= 2)
            return;
        edWhatsApp->setText(shell::ContasDeUsuario::MascaraDoWhatsApp(texto));
        edWhatsApp->end(false);
    });
    connect(DESCMAX, &QLineEdit::editingFinished, this, [this] {
        if (DESCMAX->text().trimmed().isEmpty())
            DESCMAX->setText(QStringLiteral("0"));
    });
    for (QLineEdit *e : {edDescMaxCol, edAcrMaxCol})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { percentualAoSair(e); });
    connect(bNovo, &QPushButton::clicked, this, &TF_cadusu::bNovoClick);
    connect(bSalvar, &QPushButton::clicked, this, &TF_cadusu::bSalvarClick);
    connect(bExcluir, &QPushButton::clicked, this, &TF_cadusu::bExcluirClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_cadusu::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_cadusu::SpeedButton3Click);
    connect(bSair, &QPushButton::clicked, this, &QDialog::reject);

    // The default registry is built anew for each save, from the configuration loaded at that
    // moment and the session's CNPJEMP. DefinirRegistro() replaces this function as a whole.
    m_fabrica = [this]() -> std::unique_ptr<shell::IRegistroDeAcessosDoUsuario> {
        return std::make_unique<shell::RegistroDeAcessosDoUsuario>(
            TPlataformaConfig::carregar(), m_contexto.DM().bancouser(), m_contexto.DM().Sessao().CNPJEMP);
    };
    DefineCursorDosBotoes(this, Qt::PointingHandCursor);
    resize(980, 640);
    mostrarSemUsuario();
}

void TF_cadusu::mostrarSemUsuario()
{
    // No user in the fields: the account just saved is not left on screen
    // to be changed by mistake as the next one.
    T_USER = std::make_unique<TT_USERS>();
    // Has to agree with the fresh T_USER above, since bSalvarClick() hands both to Salvar().
    m_novo = true;
    for (QLineEdit *e : {DEUSU, SENHA, DESCMAX, edEmail, edWhatsApp})
        e->clear();
    ADM->setChecked(false);
    ATIVO->setChecked(false);
    lbNumero->clear();
    // The collection limits start empty and are there only for a company
    // that works with material collection.
    edDescMaxCol->clear();
    edAcrMaxCol->clear();
    pnColeta->setVisible(m_contexto.EmpresaAtual().TRABCOLETA().trimmed().toUpper() == u"S");
    CarregarPortadores();
    carregarUsuarios();
    carregarListas();
    // Row 0 is the empty one that carregarUsuarios() adds; that method has just put the former
    // text back, so it is dropped here. This must come before the next two calls, which read
    // codigo() to decide what is ticked.
    usu->setCurrentIndex(0);
    TabSet1Change(TabSet1->currentIndex());
    monta_empresas();
    emps->setEnabled(false);
}

TF_cadusu::~TF_cadusu()
{
    // The code's edit still holding the keyboard loses it while the
    // children are destroyed, after this class is gone: its leaving loads no
    // user then.
    disconnect(usu->lineEdit(), nullptr, this, nullptr);
}

void TF_cadusu::carregarUsuarios()
{
    // Refilled after every dialog that may add users, so a new one can be
    // chosen at once; what is being typed stays.
    const QString atual = usu->currentText();
    const QSignalBlocker quieto(usu);
    usu->clear();
    usu->addItem(QString());
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDUSU FROM T_USERS ORDER BY CDUSU"));
    while (q.next())
        usu->addItem(q.value(0).toString());
    // The box is editable, so this writes the text even when no row matches it. It restores only
    // the text: no account is loaded by it.
    usu->setCurrentText(atual);
}

void TF_cadusu::CarregarPortadores()
{
    try {
        preencher(cbbancos, m_contas->EntradasDosPortadores());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// The lists of the account's links, read again for every user shown so that
// what other screens registered meanwhile can be chosen.
void TF_cadusu::carregarListas()
{
    // The four lists share one try. Each query runs before its list is cleared, so when one fails,
    // that list and the ones after it keep their former lines.
    try {
        preencher(cbempcad, m_contas->EntradasDaEmpresaDoCaixa());
        preencher(CBVen, m_contas->EntradasDosVendedores());
        preencher(cbTecnico, m_contas->EntradasDosTecnicos());
        preencher(cbSetor, m_contas->EntradasDosSetores());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

QString TF_cadusu::codigo() const
{
    // Gives the one form of the code used for the lookup, the rights, the companies and the save:
    // " ana " becomes "ANA".
    return usu->currentText().trimmed().toUpper();
}

// Runs both on Enter and when the field is left: an empty text becomes "0", then the value is
// parsed and written back in its display form. The field name passed is empty because the error it
// would appear in is discarded here.
void TF_cadusu::percentualAoSair(QLineEdit *campo)
{
    if (campo->text().trimmed().isEmpty())
        campo->setText(QStringLiteral("0"));
    try {
        campo->setText(shell::ContasDeUsuario::PercentualMostrado(
            shell::ContasDeUsuario::PercentualDigitado(campo->text(), QString())));
    } catch (const Error &) {
        // Left as typed: the save names the field and refuses it.
    }
}

// Loads the account whose code is in usu and replaces what the fields show with the stored row,
// including edits not yet saved. With no matching row the fields come from a blank TT_USERS and
// m_novo is true, which is how the other methods return the screen to no user after emptying usu.
void TF_cadusu::usuExit()
{
    CarregarPortadores();
    const QString cod = codigo();
    orm::TSimpleDAO<TT_USERS> dao(orm::TSimpleQuery::New(m_session));
    orm::TEntityList<TT_USERS> lista;
    dao.SQL().Where(QStringLiteral("CDUSU = :CDUSU")).Param(QStringLiteral("CDUSU"), cod).End().Find(lista);
    m_novo = lista.empty();
    T_USER = m_novo ? std::make_unique<TT_USERS>() : std::move(lista.front());
    // At least three digits, padded with zeros: 7 is shown as "007", while 1234 stays "1234".
    lbNumero->setText(m_novo ? QString() : QStringLiteral("%1").arg(T_USER->CODIGO(), 3, 10, QLatin1Char('0')));
    DEUSU->setText(T_USER->DEUSU());
    // The stored password is not brought to the screen; the field holds only what is typed for the
    // coming save.
    SENHA->clear();
    ADM->setChecked(T_USER->ADM() == u"S");
    ATIVO->setChecked(T_USER->ATIVO() == u"S");
    // Two decimals with a decimal comma: 12.5 is shown as "12,50".
    DESCMAX->setText(QString::number(T_USER->DESCMAX().toDouble(), 'f', 2).replace(u'.', u','));
    edWhatsApp->setText(
        shell::ContasDeUsuario::MascaraDoWhatsApp(T_USER->DDDUSER().trimmed() + T_USER->FONEUSER().trimmed()));
    edEmail->setText(T_USER->EMAIL().trimmed());
    edDescMaxCol->setText(shell::ContasDeUsuario::PercentualMostrado(T_USER->DESCMAXCOL()));
    edAcrMaxCol->setText(shell::ContasDeUsuario::PercentualMostrado(T_USER->ACRMAXCOL()));
    // CarregarPortadores() at the top has already put the list back on row 0, so an account
    // without a bearer needs nothing more. A bearer missing from the list also ends on row 0.
    if (!T_USER->PORTADOR().trimmed().isEmpty())
        cbbancos->setCurrentIndex(std::max(0, int(cbbancos->findText(T_USER->PORTADOR().trimmed()))));
    // Has to run before the selections below: it rebuilds the four lists and puts each on row 0,
    // which would undo a choice made earlier.
    carregarListas();
    try {
        cbempcad->setCurrentIndex(std::max(0, cbempcad->findText(m_contas->EntradaDaEmpresaDoCaixa(T_USER->EMPCX()))));
        // A salesperson made inactive since shows as none, and a save then
        // unlinks him.
        CBVen->setCurrentIndex(std::max(0, CBVen->findText(m_contas->EntradaDoVendedor(T_USER->CDVEN()))));
        cbTecnico->setCurrentIndex(std::max(0, cbTecnico->findText(m_contas->EntradaDoTecnico(T_USER->CODTEC()))));
        cbSetor->setCurrentIndex(std::max(0, cbSetor->findText(m_contas->EntradaDoSetor(T_USER->SETOR()))));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    TabSet1Change(TabSet1->currentIndex());
    monta_empresas();
    // A company is linked to a user that exists; with none chosen the list
    // only shows what there is.
    emps->setEnabled(!m_novo);
}

void TF_cadusu::TabSet1Change(int indice)
{
    // Setting the flags and the check state of a line emits itemChanged, which is connected to
    // chkClickCheck(). While this flag is up that slot returns at once; without it, filling the
    // list would write rights.
    m_preenchendo = true;
    chk->clear();
    subs.clear();
    // value() returns an empty string for an index outside the list, such as the -1 of a bar
    // without tabs, and the rights list then stays empty.
    const QString hint = Menus.value(indice);
    const QString cod = codigo();
    // Adds a line to chk and its right to subs together, so a row number means the same in both;
    // chkClickCheck() and SpeedButton1Click() depend on that. For the code "ADM" each line is
    // ticked without asking TemDireito(), and with no code none is.
    const auto linha = [&](const QString &texto, const QString &direito) {
        auto *l = new QListWidgetItem(texto.toUpper(), chk);
        l->setFlags(l->flags() | Qt::ItemIsUserCheckable);
        const bool marcado = cod == u"ADM" || (!cod.isEmpty() && m_contas->TemDireito(cod, direito));
        l->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        subs << direito;
    };
    if (hint == HintDosPortadores) {
        // A NULL ATIVO counts as active, and blank names are skipped. The right is built from the
        // name: a DEBAN of " Caixa " gives the line "CAIXA" and the right "PortadorCAIXA", so
        // renaming a bearer also changes the right that is looked up.
        QSqlQuery q = m_session.exec(QStringLiteral(
            "SELECT DEBAN FROM T_BCO WHERE (ATIVO IS NULL OR ATIVO <> 'N') AND TRIM(COALESCE(DEBAN, '')) <> '' ORDER BY DEBAN"));
        while (q.next())
            linha(q.value(0).toString().trimmed(), QStringLiteral("Portador") + q.value(0).toString().trimmed().toUpper());
    } else if (hint == HintDoCaixa) {
        // The counter's own commands: the right is the command's name.
        for (const sales::ComandoDoPdv &c : sales::ComandosDoPdv())
            if (c.tag == 2 && !c.itemDoMenu)
                linha(QString::fromUtf8(c.caption), QString::fromLatin1(c.nome).toUpper());
    } else if (!hint.isEmpty()) {
        // Only entries without children become lines, since an entry with children is a submenu.
        // The hint is matched by its beginning: for a tab with hint "C", an entry with hint "C.2"
        // is listed. The right is the entry's nome, not its caption, so captions can change
        // without touching the rights.
        for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu())
            if (item.tag == 2 && item.hint.startsWith(hint) && shell::FilhosDoMenu(item.nome).isEmpty())
                linha(QString(item.caption).remove(u'&'), item.nome);
    }
    m_preenchendo = false;
}

void TF_cadusu::chkClickCheck(QListWidgetItem *linha)
{
    if (m_preenchendo)
        return;
    const QString cod = codigo();
    if (cod.isEmpty()) {
        MensagemOK(QStringLiteral("Informe o usuário!"));
        usu->setFocus();
        return;
    }
    const QString direito = subs.value(chk->row(linha));
    try {
        // Written at once, without waiting for "Salvar"; the new state is read from the line
        // because itemChanged arrives after the tick has changed.
        m_contas->DefinirDireito(cod, direito, linha->checkState() == Qt::Checked);
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The box goes back to its former state, as nothing was granted or withdrawn. The flag is
        // needed because setCheckState() emits itemChanged again, and the reversal would otherwise
        // be sent to DefinirDireito() as a new click.
        m_preenchendo = true;
        linha->setCheckState(linha->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_preenchendo = false;
    }
}

void TF_cadusu::monta_empresas()
{
    // Plays the same part for emps as in TabSet1Change(): empsClickCheck() ignores the changes
    // made while the lines are built.
    m_preenchendo = true;
    emps->clear();
    const QList<int> vinculadas = m_contas->EmpresasDoUsuario(codigo());
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP, APELIDO FROM T_EMP ORDER BY APELIDO"));
    while (q.next()) {
        const int cdemp = q.value(0).toInt();
        // The number is padded to four digits for display, so company 7 reads "0007 - " and its
        // short name. The plain number is kept in Qt::UserRole, where empsClickCheck() takes it
        // without parsing the text.
        auto *l = new QListWidgetItem(QStringLiteral("%1 - %2").arg(cdemp, 4, 10, QLatin1Char('0')).arg(q.value(1).toString()), emps);
        l->setData(Qt::UserRole, cdemp);
        l->setFlags(l->flags() | Qt::ItemIsUserCheckable);
        l->setCheckState(vinculadas.contains(cdemp) ? Qt::Checked : Qt::Unchecked);
    }
    m_preenchendo = false;
}

void TF_cadusu::empsClickCheck(QListWidgetItem *linha)
{
    if (m_preenchendo || codigo().isEmpty())
        return;
    try {
        m_contas->DefinirEmpresa(codigo(), linha->data(Qt::UserRole).toInt(), linha->checkState() == Qt::Checked);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_cadusu::bNovoClick()
{
    TF_NovoCadUsu dialogo(*m_contas, this);
    dialogo.exec();
    carregarUsuarios();
    // carregarUsuarios() keeps the text it finds, so the code is emptied after it. The explicit
    // usuExit() then loads the blank state, because changing the text from code does not trigger
    // it.
    usu->setCurrentText(QString());
    usuExit();
    usu->setFocus();
}

void TF_cadusu::bSalvarClick()
{
    if (MensagemSimNao(QStringLiteral("Confirma Cadastro?")) != 1)
        return;
    using shell::ContasDeUsuario;
    try {
        // Every conversion first: a field that does not convert stops the
        // save before anything is written.
        const Currency descmaxcol = ContasDeUsuario::PercentualDigitado(edDescMaxCol->text(), DescontoDaColeta);
        const Currency acrmaxcol = ContasDeUsuario::PercentualDigitado(edAcrMaxCol->text(), AcrescimoDaColeta);
        // Points are dropped before parsing, so "1.250,00" is parsed as "1250,00", and a blank
        // field counts as 0. An unreadable number yields no value and becomes an Error quoting the
        // text as typed.
        const auto desc = Currency::parse(QString(DESCMAX->text()).remove(u'.').trimmed().isEmpty()
                                              ? QStringLiteral("0")
                                              : QString(DESCMAX->text()).remove(u'.'));
        if (!desc)
            throw Error(QStringLiteral("'%1' não é um número válido.").arg(DESCMAX->text()));
        const int empcx = ContasDeUsuario::EmpresaDoCaixa(cbempcad->currentText());
        const int cdven = ContasDeUsuario::VendedorDaEntrada(CBVen->currentText());
        const int codtec = ContasDeUsuario::TecnicoDaEntrada(cbTecnico->currentText());
        const auto [ddd, fone] = ContasDeUsuario::DddEFoneDoWhatsApp(edWhatsApp->text());

        // T_USER is the object usuExit() loaded, so columns that have no field on this screen keep
        // their stored values. Building a new object here would lose them for an existing account.
        T_USER->SetDESCMAXCOL(descmaxcol);
        T_USER->SetACRMAXCOL(acrmaxcol);
        T_USER->SetPORTADOR(cbbancos->currentText().trimmed());
        T_USER->SetCDUSU(codigo());
        T_USER->SetDEUSU(DEUSU->text().trimmed().toUpper());
        T_USER->SetADM(ADM->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        T_USER->SetATIVO(ATIVO->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        T_USER->SetDESCMAX(*desc);
        T_USER->SetEMPCX(empcx);
        T_USER->SetCDVEN(cdven);
        T_USER->SetCODTEC(codtec);
        T_USER->SetSETOR(ContasDeUsuario::SetorDaEntrada(cbSetor->currentText()));
        T_USER->SetEMAIL(edEmail->text().trimmed());
        T_USER->SetDDDUSER(ddd);
        T_USER->SetFONEUSER(fone);
        // Passwords keep their letter case everywhere, so what is set here is
        // what the login checks.
        m_contas->Salvar(*T_USER, SENHA->text(), m_novo);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // Reached only when Salvar() did not throw. It has to come before mostrarSemUsuario(), which
    // replaces the T_USER passed here.
    registrarAcesso(*T_USER);
    mostrarSemUsuario();
    // Where the next account is typed, as at the opening.
    usu->setFocus();
}

// The platform learns of the account on a worker: a ping and three requests
// must not hold the screen. Nothing of it is shown; the account is saved.
void TF_cadusu::registrarAcesso(const TT_USERS &usuario)
{
    // Shared ownership lets the task keep the registry for as long as it runs, even after this
    // method has returned.
    std::shared_ptr<shell::IRegistroDeAcessosDoUsuario> registro;
    try {
        // When the registry cannot be made, the method ends here with no message: the count stays
        // as it was and AcessoRegistrado() is not emitted.
        registro = m_fabrica();
    } catch (const Error &) {
        return;
    }
    if (!registro)
        return;
    // Counts the registrations under way, as a second save may start before the first one ends;
    // RegistrandoAcesso() turns false when the last has finished. Both the increment and the
    // decrement happen on the dialog's thread, so no lock is needed.
    ++m_registrando;
    // Being a child of the dialog, the watcher is destroyed with it and the lambda below then does
    // not run. The task itself uses nothing of the dialog.
    auto *vigia = new QFutureWatcher<shell::PassoDoAcessoDoUsuario>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia] {
        vigia->deleteLater();
        --m_registrando;
        emit AcessoRegistrado();
    });
    // The future is set after the connection, so that a task ending quickly is not missed. The
    // capture computes u here, before the worker starts; the worker therefore never reads T_USER,
    // which is replaced right after this method returns.
    vigia->setFuture(QtConcurrent::run([registro, u = shell::RegistroDoUsuario(usuario)] {
        return shell::RegistrarAcessoDoUsuario(*registro, u);
    }));
}

void TF_cadusu::bExcluirClick()
{
    // With no code the question is not even asked. 1 is the answer that goes ahead, as in
    // bSalvarClick().
    if (codigo().isEmpty() || MensagemSimNao(QStringLiteral("Deseja excluir este usuário?")) != 1)
        return;
    try {
        m_contas->Excluir(codigo());
        // Emptied only after Excluir(), which needs the code, and before the refill, which would
        // otherwise keep the deleted code in the box. usuExit() then clears the fields and the
        // ticks.
        usu->setCurrentText(QString());
        carregarUsuarios();
        usuExit();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_cadusu::SpeedButton1Click()
{
    if (codigo().isEmpty()) {
        MensagemOK(QStringLiteral("Informe o usuário!"));
        usu->setFocus();
        return;
    }
    const int linha = chk->currentRow();
    // currentRow() is -1 while no line is current, and an empty tab has no lines at all. The check
    // keeps subs.at() and chk->item() below within range.
    if (linha < 0 || linha >= subs.size()) {
        MensagemOK(QStringLiteral("Escolha na lista o direito cujos acessos deseja ver."));
        chk->setFocus();
        return;
    }
    // The dialog receives the list m_catalogo points to. DefinirCatalogo() stores only its
    // address, so a list given there has to outlive its use by this screen.
    Tf_CadUsuariosSub dialogo(*m_contas, codigo(), subs.at(linha),
                              TabSet1->tabText(TabSet1->currentIndex()) + QStringLiteral(" - ") + chk->item(linha)->text(),
                              *m_catalogo, this);
    dialogo.exec();
}

void TF_cadusu::SpeedButton3Click()
{
    Tf_CopyUsuarios dialogo(*m_contas, m_session, this);
    dialogo.exec();
    // Both reloads are needed: the copy may change the list of users, and the rights or companies
    // of the one on screen, which usuExit() reads again.
    carregarUsuarios();
    usuExit();
}

} // namespace vx::app
