/*
 * Shows the installer's window, collects the company, contact, invoice and database data, and runs
 * the installation on a worker thread. btnInstalarClick validates the fields, copies them into an
 * Instalacao and hands its steps to an ExecucaoDasEtapas on m_trabalho. Progress comes back as
 * queued calls to AvancarEtapa, and the thread's end as one to etapasTerminadas, which frees the
 * run's objects and shows the outcome. Closing during a run asks it to stop, and the window then
 * closes from etapasTerminadas.
 */
#include "installer/forms/Tf_main.h"

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/util/Texts.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace vx::installer {

using namespace Qt::StringLiterals;

namespace {

const QStringList Estados{u"AC"_s, u"AL"_s, u"AP"_s, u"AM"_s, u"BA"_s, u"CE"_s, u"DF"_s, u"ES"_s, u"GO"_s,
                          u"MA"_s, u"MT"_s, u"MS"_s, u"MG"_s, u"PA"_s, u"PB"_s, u"PR"_s, u"PE"_s, u"PI"_s,
                          u"RJ"_s, u"RN"_s, u"RS"_s, u"RO"_s, u"RR"_s, u"SC"_s, u"SP"_s, u"SE"_s, u"TO"_s};

// The text in upper case as it is typed, the caret where it was.
void emMaiusculas(QLineEdit *e)
{
    // textEdited comes only from typing, so the setText below does not call this again. Text set
    // by code is not converted either, which is why the lookups call toUpper themselves. setText
    // moves the caret to the end, hence the saved position.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString m = t.toUpper();
        if (m == t)
            return;
        const int pos = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(pos);
    });
}

// A mask applied on every change, the caret at the end.
void comMascara(QLineEdit *e, QString (*formatar)(const QString &))
{
    // textChanged also comes from setText, so values from a lookup get the mask too. The setText
    // here calls this once more, and that ends because the mask of an already masked text must be
    // the same text; a `formatar` that breaks this rule would recurse without end.
    QObject::connect(e, &QLineEdit::textChanged, e, [e, formatar](const QString &t) {
        const QString f = formatar(t);
        if (f != t)
            e->setText(f);
        e->setCursorPosition(int(e->text().size()));
    });
}

// A state that is not in the list gives -1 and leaves the box without a choice, so the previous
// state does not stay by mistake.
void selecionarEstado(QComboBox *cb, const QString &uf)
{
    cb->setCurrentIndex(cb->findText(uf.trimmed().toUpper()));
}

} // namespace

// Builds the fields in three columns, fills the database ones from the defaults and from an
// existing connection file, and connects the masks and buttons after that. `cep` may be null;
// BitBtn1Click then reports the lookup as failed.
Tf_main::Tf_main(std::unique_ptr<IConsultaCep> cep, shell::TDMRotinas rotinas, const Clock &clock, QWidget *parent)
    : QWidget(parent), m_cep(std::move(cep)), m_rotinas(std::move(rotinas)), m_clock(clock)
{
    setObjectName(u"Tf_main"_s);
    setWindowTitle(u"Instalador Vendrix 1.0"_s);
    auto *raiz = new QVBoxLayout(this);
    // A fixed border: the window keeps the size its fields ask for.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    auto *cabecalho = new QLabel(u"Programa de Instalação do Sistema Vendrix"_s, this);
    cabecalho->setAlignment(Qt::AlignCenter);
    cabecalho->setStyleSheet(u"background: white; font-weight: bold; padding: 8px;"_s);
    raiz->addWidget(cabecalho);

    // Three columns fit a 1366 × 768 screen: the register, the contacts over
    // the invoice numbers, and the database.
    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo);
    QVBoxLayout *colunas[3];
    for (QVBoxLayout *&c : colunas) {
        c = new QVBoxLayout;
        corpo->addLayout(c, 1);
    }
    auto grupo = [&](const QString &titulo, int coluna) {
        auto *g = new QGroupBox(titulo, this);
        auto *f = new QFormLayout(g);
        // The fields take the group's width rather than their size hint.
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        colunas[coluna]->addWidget(g);
        return f;
    };
    auto texto = [this](const char *nome, bool maiusculas = true) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // Room for a CNPJ with its mask at the least.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
        if (maiusculas)
            emMaiusculas(e);
        return e;
    };
    auto botao = [this](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    auto combo = [this](const char *nome, const QStringList &itens) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        return c;
    };

    QFormLayout *f = grupo(u"Dados Cadastrais"_s, 0);
    edtCNPJEMP = texto("edtCNPJEMP");
    btnBuscarCNPJ = botao("btnBuscarCNPJ", u"Buscar"_s);
    auto *linhaCnpj = new QHBoxLayout;
    linhaCnpj->addWidget(edtCNPJEMP);
    linhaCnpj->addWidget(btnBuscarCNPJ);
    f->addRow(u"CNPJ"_s, linhaCnpj);
    f->addRow(u"IE"_s, edtIEEMP = texto("edtIEEMP"));
    f->addRow(u"Nome Fantasia"_s, edtFANTEMP = texto("edtFANTEMP"));
    f->addRow(u"Razão Social"_s, edtDEEMP = texto("edtDEEMP"));
    f->addRow(u"Nome Comercial"_s, edtAPELIDO = texto("edtAPELIDO"));
    cbREGFISC = combo("cbREGFISC", {QString(), u"MEI"_s, u"SN"_s, u"LR"_s, u"LP"_s});
    // No regime is chosen for the user: the index -1 and the empty first item both give campos()
    // an empty text, and the item lets a choice be undone.
    cbREGFISC->setCurrentIndex(-1);
    f->addRow(u"Regime Fiscal"_s, cbREGFISC);
    f->addRow(u"Endereço"_s, edtENDEMP = texto("edtENDEMP"));
    f->addRow(u"Nº"_s, edtNUMEMP = texto("edtNUMEMP"));
    f->addRow(u"Complemento"_s, edtCOMPLEMP = texto("edtCOMPLEMP"));
    edtCEPEMP = texto("edtCEPEMP");
    BitBtn1 = botao("BitBtn1", u"Buscar"_s);
    auto *linhaCep = new QHBoxLayout;
    linhaCep->addWidget(edtCEPEMP);
    linhaCep->addWidget(BitBtn1);
    f->addRow(u"CEP"_s, linhaCep);
    f->addRow(u"Bairro"_s, edtBAIEMP = texto("edtBAIEMP"));
    f->addRow(u"Cidade"_s, edtCIDEMP = texto("edtCIDEMP"));
    f->addRow(u"Estado"_s, cbESTEMP = combo("cbESTEMP", Estados));

    f = grupo(u"Contatos"_s, 1);
    f->addRow(u"Nome Completo"_s, edtCONTEMP = texto("edtCONTEMP"));
    f->addRow(u"DDD + Whatsapp"_s, edtFONEMP = texto("edtFONEMP"));
    f->addRow(u"Confirmar DDD + Whatsapp"_s, confimarFONEMP = texto("confimarFONEMP"));
    f->addRow(u"Email"_s, edtEMAILEMP = texto("edtEMAILEMP", false));
    f->addRow(u"Confirmar Email"_s, confirmarEMAILEMP = texto("confirmarEMAILEMP", false));
    f->addRow(u"Senha de Login"_s, edtSENHA = texto("edtSENHA", false));
    f->addRow(u"Confirmar Senha de Login"_s, confirmarSenha = texto("confirmarSenha", false));
    edtSENHA->setEchoMode(QLineEdit::Password);
    confirmarSenha->setEchoMode(QLineEdit::Password);

    f = grupo(u"Nota Fiscal"_s, 1);
    f->addRow(u"Certificado Digital S/N"_s, edtCERTIFICADO = texto("edtCERTIFICADO"));
    f->addRow(u"ID CSC"_s, edtIDCSC = texto("edtIDCSC"));
    f->addRow(u"Token CSC"_s, edtNRTOKEN = texto("edtNRTOKEN"));
    f->addRow(u"Última NFC"_s, edtULTNFC = texto("edtULTNFC"));
    f->addRow(u"Série NFC"_s, edtSERIENFC = texto("edtSERIENFC"));
    f->addRow(u"Última NFe"_s, edtULTNFEMP = texto("edtULTNFEMP"));
    f->addRow(u"Série NFe"_s, edtSERIENFE = texto("edtSERIENFE"));
    edtRAIZESICP = texto("edtRAIZESICP", false);
    edtRAIZESICP->setToolTip(dfe::SettingRaizesICPBrasil().label);
    btnRaizesICP = botao("btnRaizesICP", u"..."_s);
    auto *linhaRaizes = new QHBoxLayout;
    linhaRaizes->addWidget(edtRAIZESICP);
    linhaRaizes->addWidget(btnRaizesICP);
    f->addRow(u"Autoridades ICP-Brasil"_s, linhaRaizes);
    // A terminal set up before shows the file it already trusts.
    edtRAIZESICP->setText(dfe::SettingRaizesICPBrasil().text());

    f = grupo(u"Banco de Dados"_s, 2);
    rbSQLite = new QRadioButton(u"SQLite (neste computador)"_s, this);
    rbSQLite->setObjectName(u"rbSQLite"_s);
    rbPostgreSQL = new QRadioButton(u"PostgreSQL"_s, this);
    rbPostgreSQL->setObjectName(u"rbPostgreSQL"_s);
    auto *tipos = new QButtonGroup(this);
    tipos->addButton(rbSQLite);
    tipos->addButton(rbPostgreSQL);
    rbSQLite->setChecked(true);
    f->addRow(rbSQLite);
    f->addRow(rbPostgreSQL);
    const ServidorPostgres padrao;
    f->addRow(u"Servidor"_s, edtServidor = texto("edtServidor", false));
    f->addRow(u"Porta"_s, edtPorta = texto("edtPorta", false));
    f->addRow(u"Banco"_s, edtBanco = texto("edtBanco", false));
    f->addRow(u"Administrador"_s, edtAdministrador = texto("edtAdministrador", false));
    f->addRow(u"Senha do Administrador"_s, edtSenhaAdministrador = texto("edtSenhaAdministrador", false));
    // Each shop on a shared server has a login of its own.
    f->addRow(u"Usuário do Vendrix"_s, edtUsuarioVendrix = texto("edtUsuarioVendrix", false));
    f->addRow(u"Senha do usuário do Vendrix"_s, edtSenhaWebuser = texto("edtSenhaWebuser", false));
    f->addRow(u"Confirmar Senha do usuário do Vendrix"_s,
              confirmarSenhaWebuser = texto("confirmarSenhaWebuser", false));
    btnGerarSenha = botao("btnGerarSenha", u"Gerar"_s);
    f->addRow(btnGerarSenha);
    for (QVBoxLayout *c : colunas)
        c->addStretch();
    for (QLineEdit *e : {edtSenhaAdministrador, edtSenhaWebuser, confirmarSenhaWebuser})
        e->setEchoMode(QLineEdit::Password);
    edtServidor->setText(padrao.servidor);
    edtPorta->setText(padrao.porta);
    edtBanco->setText(padrao.banco);
    edtAdministrador->setText(padrao.administrador);
    edtUsuarioVendrix->setText(padrao.papel);
    // A machine set up before: its connection file says which database is
    // the installation's.
    try {
        CarregarConfiguracaoDeConexao();
        const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
        // An explicit driver decides. Only an empty one is worked out from the server and the
        // database, so a file with some other driver leaves SQLite marked and the PostgreSQL
        // fields at their defaults.
        if (DriverDoTexto(c.Driver) == tddPostgreSQL
            || (c.Driver.isEmpty() && DriverPadraoDaConfiguracao(c.Servidor, c.Banco) == tddPostgreSQL)) {
            rbPostgreSQL->setChecked(true);
            edtServidor->setText(c.Servidor.section(u',', 0, 0));
            if (!c.Porta.isEmpty())
                edtPorta->setText(c.Porta);
            edtBanco->setText(c.Banco);
            edtUsuarioVendrix->setText(UsuarioDaConfiguracao(c));
        }
    } catch (const Error &) {
        // An unreadable file leaves the defaults; the run writes a new one.
    }

    auto *rodape = new QVBoxLayout;
    raiz->addLayout(rodape);
    lblStatusInstalacao = new QLabel(this);
    lblStatusInstalacao->setObjectName(u"lblStatusInstalacao"_s);
    lblTempoInstalacao = new QLabel(this);
    lblTempoInstalacao->setObjectName(u"lblTempoInstalacao"_s);
    pbInstalacao = new QProgressBar(this);
    pbInstalacao->setObjectName(u"pbInstalacao"_s);
    btnInstalar = botao("btnInstalar", u"Instalar"_s);
    btnCancelar = botao("btnCancelar", u"Cancelar"_s);
    rodape->addWidget(lblStatusInstalacao);
    rodape->addWidget(lblTempoInstalacao);
    rodape->addWidget(pbInstalacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnInstalar);
    botoes->addWidget(btnCancelar);
    rodape->addLayout(botoes);

    // Enter in a field or a closed list moves on in Tab order; on a button
    // or an option it stays the control's own.
    QList<QWidget *> comEnter;
    // Taken once the fields above exist: a field created below this point would not be in the
    // list.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        comEnter << e;
    for (QComboBox *c : findChildren<QComboBox *>())
        comEnter << c;
    ui::TeclasDaTela::de(this).enterAvanca(comEnter);

    comMascara(edtCNPJEMP, &FormatarCpfCnpj);
    comMascara(edtCEPEMP, &FormatarCep);
    comMascara(edtFONEMP, &FormatarTelefone);
    comMascara(confimarFONEMP, &FormatarTelefone);
    connect(btnBuscarCNPJ, &QPushButton::clicked, this, &Tf_main::btnBuscarCNPJClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_main::BitBtn1Click);
    EscolherArquivo = [this](const QString &filtro) {
        return QFileDialog::getOpenFileName(this, u"Autoridades ICP-Brasil"_s, QString(), filtro);
    };
    connect(btnRaizesICP, &QPushButton::clicked, this, [this] {
        const QString arquivo = EscolherArquivo(u"Certificados das autoridades (*.pem *.crt *.cer);;Todos (*)"_s);
        if (!arquivo.isEmpty())
            edtRAIZESICP->setText(arquivo);
    });
    connect(btnInstalar, &QPushButton::clicked, this, &Tf_main::btnInstalarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    // Both fields get the same password, so they match without the user retyping what the fields
    // hide.
    connect(btnGerarSenha, &QPushButton::clicked, this, [this] {
        const QString s = GerarSenhaDoPapel();
        edtSenhaWebuser->setText(s);
        confirmarSenhaWebuser->setText(s);
    });
    // One signal is enough: the two options exclude each other, so choosing SQLite turns this one
    // off. The call below sets the first state, since the option may have been marked before this
    // connection existed.
    connect(rbPostgreSQL, &QRadioButton::toggled, this, &Tf_main::habilitarBanco);
    habilitarBanco();
    m_relogio.setInterval(1000);
    connect(&m_relogio, &QTimer::timeout, this, &Tf_main::AtualizarTempoDecorrido);
    ReiniciarProgresso();
}

// The worker uses m_execucao and writes m_resultado, so the window must outlive it. A stop is
// asked for, and the destructor blocks until the thread ends.
Tf_main::~Tf_main()
{
    if (m_trabalho) {
        m_execucao->pedirParada();
        m_trabalho->wait();
    }
}

// The fields keep their text while disabled, so switching to SQLite and back loses nothing;
// banco() leaves them out when SQLite is chosen.
void Tf_main::habilitarBanco()
{
    const bool pg = rbPostgreSQL->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edtServidor, edtPorta, edtBanco, edtAdministrador,
                                                       edtSenhaAdministrador, edtUsuarioVendrix, edtSenhaWebuser,
                                                       confirmarSenhaWebuser, btnGerarSenha})
        w->setEnabled(pg);
}

void Tf_main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (!m_centralizada) {
        // Centred on the screen it opens on, once: a window the user moved
        // stays where it was put.
        m_centralizada = true;
        if (const QScreen *tela = screen()) {
            // The rectangle includes the title bar and the border, and move() places that frame
            // too. On an available area of 1366 × 728 starting at 0, 0 a frame of 1000 × 600 goes
            // to 183, 64.
            QRect moldura = frameGeometry();
            moldura.moveCenter(tela->availableGeometry().center());
            move(moldura.topLeft());
        }
    }
    // m_total keeps the run's step count after it ends, so showing the window again does not wipe
    // the result.
    if (!instalando() && m_total == 0)
        ReiniciarProgresso();
    edtCNPJEMP->setFocus();
}

// Turns the field named by a validation failure into its widget. A new CampoDaTela needs a case
// here, or the focus falls on the CNPJ.
QLineEdit *Tf_main::campo(CampoDaTela c) const
{
    switch (c) {
    case CampoDaTela::Telefone: return edtFONEMP;
    case CampoDaTela::ConfirmacaoTelefone: return confimarFONEMP;
    case CampoDaTela::Email: return edtEMAILEMP;
    case CampoDaTela::ConfirmacaoEmail: return confirmarEMAILEMP;
    case CampoDaTela::Senha: return edtSENHA;
    case CampoDaTela::ConfirmacaoSenha: return confirmarSenha;
    case CampoDaTela::Servidor: return edtServidor;
    case CampoDaTela::Porta: return edtPorta;
    case CampoDaTela::Banco: return edtBanco;
    case CampoDaTela::Administrador: return edtAdministrador;
    case CampoDaTela::Papel: return edtUsuarioVendrix;
    case CampoDaTela::SenhaDoPapel: return edtSenhaWebuser;
    case CampoDaTela::ConfirmacaoDoPapel: return confirmarSenhaWebuser;
    }
    return edtCNPJEMP;
}

// Copies the screen into a DadosDaTela and lets the free function of the same name judge it. One
// failure comes back at a time: its message is shown and its field gets the focus, so the user
// corrects them one by one.
bool Tf_main::ValidarDadosDaTela()
{
    DadosDaTela d;
    d.telefone = edtFONEMP->text();
    d.confirmacaoTelefone = confimarFONEMP->text();
    d.email = edtEMAILEMP->text();
    d.confirmacaoEmail = confirmarEMAILEMP->text();
    d.senha = edtSENHA->text();
    d.confirmacaoSenha = confirmarSenha->text();
    d.postgres = rbPostgreSQL->isChecked();
    d.servidor = edtServidor->text();
    d.porta = edtPorta->text();
    d.banco = edtBanco->text();
    d.administrador = edtAdministrador->text();
    d.papel = edtUsuarioVendrix->text();
    d.senhaDoPapel = edtSenhaWebuser->text();
    d.confirmacaoDoPapel = confirmarSenhaWebuser->text();
    // The namespace is needed: a plain call would find this method, which hides the free function.
    const std::optional<FalhaDaTela> falha = installer::ValidarDadosDaTela(d);
    if (!falha)
        return true;
    MensagemOK(falha->mensagem);
    campo(falha->campo)->setFocus();
    return false;
}

// Fills the company's data from its CNPJ, taking the signs of the mask out for the check and the
// lookup; an empty field does nothing. A refused number or a failed lookup returns at once, while
// the other ways out move the focus to the IE.
void Tf_main::btnBuscarCNPJClick()
{
    QString digitos = edtCNPJEMP->text();
    for (const QChar c : {u' ', u'(', u')', u',', u'-', u'.', u'/'})
        digitos.remove(c);
    digitos = digitos.trimmed();
    if (digitos.isEmpty())
        return;
    // A full CNPJ has 18 characters with its mask: 14 digits and 4 signs, as in
    // 00.000.000/0000-00. A CPF with its mask has 14, so it goes to the message below.
    if (edtCNPJEMP->text().size() == 18) {
        const QString erro = Validador::ValidarCNPJ(digitos);
        if (!erro.isEmpty()) {
            MensagemOK(erro);
            return;
        }
        try {
            // m_rotinas.Pessoa is where BuscaCNPJ leaves its answer; clearing it first keeps the
            // previous company's data out of the fields the new answer lacks.
            m_rotinas.Pessoa.Clear();
            m_rotinas.BuscaCNPJ(digitos);
            const shell::TPessoa &p = m_rotinas.Pessoa;
            edtDEEMP->setText(p.razao.toUpper());
            edtFANTEMP->setText(p.fantasia.toUpper());
            edtENDEMP->setText(p.logradouro.toUpper());
            edtNUMEMP->setText(p.numero.toUpper());
            edtBAIEMP->setText(p.bairro.toUpper());
            edtCIDEMP->setText(p.municipio.toUpper());
            selecionarEstado(cbESTEMP, p.uf);
            QString cep = p.cep;
            for (const QChar c : {u' ', u'(', u')', u',', u'-', u'.', u'/'})
                cep.remove(c);
            edtCEPEMP->setText(cep.toUpper());
            edtEMAILEMP->setText(p.email.toLower());
            // The confirmations are filled along with the email and the phone, so the user need
            // not retype what the lookup found.
            confirmarEMAILEMP->setText(p.email.toLower());
            edtFONEMP->setText(p.ddd + p.telefone);
            confimarFONEMP->setText(p.ddd + p.telefone);
        } catch (const Error &e) {
            // The lookup's failure ends the handler where it is.
            MensagemOK(e.message());
            return;
        }
    } else {
        MensagemOK(u"Não é possível buscar informações de pessoas físicas!"_s);
    }
    edtIEEMP->setFocus();
}

// Fills the address from the CEP; number and complement stay as typed. The fields change only
// after Consultar has returned, so a failed lookup keeps what was there.
void Tf_main::BitBtn1Click()
{
    if (edtCEPEMP->text().isEmpty())
        return;
    try {
        if (!m_cep)
            throw Error(u"Erro ao consultar CEP!"_s);
        const TEnderecoDoCep e = m_cep->Consultar(SoNumeros(edtCEPEMP->text()));
        edtENDEMP->setText(e.logradouro.toUpper());
        edtBAIEMP->setText(e.bairro.toUpper());
        edtCIDEMP->setText(e.cidade.toUpper());
        selecionarEstado(cbESTEMP, e.uf);
    } catch (const Error &) {
        MensagemOK(u"Erro ao consultar CEP!"_s);
    }
    edtNUMEMP->setFocus();
}

// Copies the widgets into a plain structure on the window's thread, because the steps run on
// another one, where Qt does not allow widgets to be read. The texts go as shown, masks included.
CamposDaInstalacao Tf_main::campos() const
{
    CamposDaInstalacao c;
    c.cnpj = edtCNPJEMP->text();
    c.ie = edtIEEMP->text();
    c.razaoSocial = edtDEEMP->text();
    c.nomeFantasia = edtFANTEMP->text();
    c.nomeComercial = edtAPELIDO->text();
    c.regimeFiscal = cbREGFISC->currentText();
    c.endereco = edtENDEMP->text();
    c.numero = edtNUMEMP->text();
    c.complemento = edtCOMPLEMP->text();
    c.cep = edtCEPEMP->text();
    c.bairro = edtBAIEMP->text();
    c.cidade = edtCIDEMP->text();
    c.estado = cbESTEMP->currentText();
    c.contato = edtCONTEMP->text();
    c.dddWhatsapp = edtFONEMP->text();
    c.email = edtEMAILEMP->text();
    c.certificado = edtCERTIFICADO->text();
    c.tokenCsc = edtNRTOKEN->text();
    c.serieNfe = edtSERIENFE->text();
    c.idCsc = edtIDCSC->text();
    c.ultimaNfc = edtULTNFC->text();
    c.serieNfc = edtSERIENFC->text();
    c.ultimaNfe = edtULTNFEMP->text();
    c.senha = edtSENHA->text();
    c.confirmacao = confirmarSenha->text();
    c.raizesIcpBrasil = edtRAIZESICP->text();
    return c;
}

// Collects the chosen database. With SQLite the type stays at BancoEscolhido's default and the
// PostgreSQL fields are not copied, even if filled.
BancoEscolhido Tf_main::banco() const
{
    BancoEscolhido b;
    b.tentativas = tentativas;
    if (!rbPostgreSQL->isChecked())
        return b;
    b.tipo = TipoDeBanco::PostgreSQL;
    b.postgres.servidor = edtServidor->text().trimmed();
    b.postgres.porta = edtPorta->text().trimmed();
    b.postgres.banco = edtBanco->text().trimmed();
    b.postgres.administrador = edtAdministrador->text().trimmed();
    // Passwords are not trimmed, unlike the other fields: a space at either end may be part of
    // them.
    b.postgres.senhaDoAdministrador = edtSenhaAdministrador->text();
    b.postgres.papel = edtUsuarioVendrix->text().trimmed();
    b.postgres.senhaDoPapel = edtSenhaWebuser->text();
    return b;
}

// Starts a run, or closes the window when the last one succeeded. The order matters: the fields
// are copied and m_execucao exists before the thread starts, and the run's objects stay until
// etapasTerminadas, which still reads the notices from m_instalacao.
void Tf_main::btnInstalarClick()
{
    if (instalando())
        return;
    // The button's text is the state: etapasTerminadas changes it to "Fechar" after a success. A
    // new wording must change in both places.
    if (btnInstalar->text() == u"Fechar") {
        close();
        return;
    }
    if (!ValidarDadosDaTela())
        return;
    btnInstalar->setEnabled(false);
    // Undone by restoreOverrideCursor in etapasTerminadas; the two calls must stay in pairs, as Qt
    // stacks override cursors.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_instalacao = std::make_unique<Instalacao>(campos(), banco(), m_clock);
    m_execucao = std::make_unique<ExecucaoDasEtapas>();
    const QList<Instalacao::Etapa> etapas = m_instalacao->etapas(true);
    IniciarProgresso(int(etapas.size()));
    // Called on the worker, so it just queues the update to the window's thread. The text is
    // captured by copy, as the worker goes on before the call is delivered.
    m_execucao->aoIniciarEtapa = [this](int numero, int total, const QString &legenda) {
        QMetaObject::invokeMethod(
            this, [this, numero, total, legenda] { AvancarEtapa(numero, total, legenda); }, Qt::QueuedConnection);
    };
    // `etapas` is captured by copy because this method returns while the worker runs. m_resultado
    // is written there without a lock, so it must not be read before etapasTerminadas.
    m_trabalho = QThread::create([this, etapas] { m_resultado = m_execucao->executar(etapas); });
    // finished is emitted on the ending thread; the queued connection brings the handler to the
    // window's thread, after the step updates queued before it. Connected before start(), so a
    // very short run is not missed.
    connect(m_trabalho, &QThread::finished, this, &Tf_main::etapasTerminadas, Qt::QueuedConnection);
    m_trabalho->start();
}

void Tf_main::etapasTerminadas()
{
    // finished comes a moment before the thread has really ended, and deleting a QThread that
    // still runs crashes the program. After the wait m_resultado may be read.
    m_trabalho->wait();
    delete m_trabalho;
    // Cleared before close() can be called below: closeEvent refuses while a run is on, and the
    // destructor would wait on the deleted thread.
    m_trabalho = nullptr;
    m_relogio.stop();
    AtualizarTempoDecorrido();
    const ExecucaoDasEtapas::Resultado r = m_resultado;
    const QString conclusao = MensagemDeConclusao(m_instalacao->avisos(), m_instalacao->notas());
    // The prepared records live only for the run.
    m_instalacao.reset();
    m_execucao.reset();
    QApplication::restoreOverrideCursor();
    btnInstalar->setEnabled(true);
    // The user asked to close during the run: the window goes without telling the outcome, whether
    // the run stopped or still reached its end.
    if (m_fecharAoTerminar) {
        close();
        return;
    }
    if (r.concluida) {
        ConcluirProgresso(u"Instalação concluída com sucesso."_s, true);
        btnInstalar->setText(u"Fechar"_s);
        // Nothing is left to cancel: "Fechar" alone ends the program.
        btnCancelar->setEnabled(false);
        MensagemOK(conclusao);
        return;
    }
    // After a failure the button still says "Instalar" and is enabled, so a click validates the
    // fields again and starts a new run with new objects.
    const QString texto = u"Falha durante a instalação: "_s + r.mensagem;
    ConcluirProgresso(texto, false);
    MensagemOK(texto);
}

// btnCancelar comes here too, through close(). During a run the event is ignored, and
// etapasTerminadas calls close() again once the thread has ended.
void Tf_main::closeEvent(QCloseEvent *event)
{
    if (instalando()) {
        // A step is never cut in half: the run ends at the next step
        // boundary and the window closes then.
        m_fecharAoTerminar = true;
        m_execucao->pedirParada();
        lblStatusInstalacao->setText(u"Encerrando ao fim da etapa atual..."_s);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tf_main::ReiniciarProgresso()
{
    m_total = 0;
    m_atual = 0;
    m_decorrido.invalidate();
    // The range 0 to 1 shows an empty bar; 0 to 0 would make Qt show a busy one.
    pbInstalacao->setRange(0, 1);
    pbInstalacao->setValue(0);
    lblStatusInstalacao->setText(u"Aguardando início da instalação."_s);
    lblTempoInstalacao->setText(TextoDoTempoDecorrido(0));
}

// Sets the bar to the new step count and starts both clocks: m_decorrido measures the time and
// m_relogio redraws it each second. m_decorrido starts before the first redraw, so a second run
// begins at 0 and not at the time of the one before.
void Tf_main::IniciarProgresso(int total)
{
    m_total = total;
    m_atual = 0;
    m_decorrido.start();
    pbInstalacao->setRange(0, total);
    pbInstalacao->setValue(0);
    lblStatusInstalacao->setText(u"Iniciando instalação..."_s);
    AtualizarTempoDecorrido();
    m_relogio.start();
}

void Tf_main::AvancarEtapa(int numero, int total, const QString &texto)
{
    m_atual = qMin(numero, m_total);
    pbInstalacao->setValue(m_atual);
    lblStatusInstalacao->setText(TextoDaEtapa(m_atual, total, texto));
    AtualizarTempoDecorrido();
}

// A success fills the bar whatever the last step reported; a failure leaves it at the step it had
// reached.
void Tf_main::ConcluirProgresso(const QString &texto, bool completo)
{
    if (completo) {
        m_atual = m_total;
        pbInstalacao->setValue(pbInstalacao->maximum());
    }
    lblStatusInstalacao->setText(texto);
}

void Tf_main::AtualizarTempoDecorrido()
{
    // Whole seconds, cut and not rounded: 61999 ms give 61. The timer is read only while valid,
    // since Qt leaves elapsed() undefined otherwise; after ReiniciarProgresso the label shows the
    // text for 0.
    lblTempoInstalacao->setText(TextoDoTempoDecorrido(m_decorrido.isValid() ? m_decorrido.elapsed() / 1000 : 0));
}

} // namespace vx::installer
