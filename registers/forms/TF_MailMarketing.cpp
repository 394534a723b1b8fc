#include "registers/forms/TF_MailMarketing.h"

#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::registers {

// Everything a sending run uses, kept alive by the worker until it ends.
struct TF_MailMarketing::Envio
{
    Envio(const MontagemDoEmail &m, const TEmail &conta, const QString &ca, int ritmo)
        : montagem(m), enviador(conta, ca), envio(montagem, enviador, conta.usuario, ritmo)
    {
    }
    MontagemDoEmail montagem;
    TEnviadorDeEmail enviador;
    EnvioDoMailMarketing envio;
};

TF_Links::TF_Links(QString &link1, QString &link2, QString &link3, QWidget *dono)
    : QDialog(dono), m_link1(link1), m_link2(link2), m_link3(link3)
{
    setObjectName(u"F_Links"_s);
    setWindowTitle(u"Links"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *explicacao = new QLabel(u"Preencha os links que vão compor a página. Os códigos entre chaves deverão compor o "
                                  "texto da mensagem. Coloque o símbolo que se encontra no link e coloque-o no texto no "
                                  "lugar do campo desejado."_s,
                                  this);
    explicacao->setWordWrap(true);
    raiz->addWidget(explicacao);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edLink1 = CaixaDoCadastro(this, "edLink1", 0);
    edLink2 = CaixaDoCadastro(this, "edLink2", 0);
    edLink3 = CaixaDoCadastro(this, "edLink3", 0);
    edLink1->setText(link1);
    edLink2->setText(link2);
    edLink3->setText(link3);
    campos->addRow(u"Link [L1]"_s, edLink1);
    campos->addRow(u"Link [L2]"_s, edLink2);
    campos->addRow(u"Link [L3]"_s, edLink3);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btConfirmar = BotaoDaBarra(this, botoes, "btConfirmar", u"Confirmar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    connect(btConfirmar, &QPushButton::clicked, this, &TF_Links::ConfirmarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Links::ConfirmarClick()
{
    m_link1 = edLink1->text().trimmed();
    m_link2 = edLink2->text().trimmed();
    m_link3 = edLink3->text().trimmed();
    accept();
}

TF_EmailPreview::TF_EmailPreview(const QString &arquivo, QWidget *dono) : QDialog(dono)
{
    setObjectName(u"F_EmailPreview"_s);
    setWindowTitle(u"Visualização do E-mail"_s);
    auto *raiz = new QVBoxLayout(this);
    wbPainel = new QTextBrowser(this);
    wbPainel->setObjectName(u"wbPainel"_s);
    // Only the local file and its picture: the preview opens nothing outside.
    wbPainel->setOpenLinks(false);
    wbPainel->setSearchPaths({QFileInfo(arquivo).absolutePath()});
    wbPainel->setSource(QUrl::fromLocalFile(arquivo));
    raiz->addWidget(wbPainel);
    resize(760, 560);
}

TF_MailMarketing::TF_MailMarketing(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_MailMarketing"_s);
    setWindowTitle(u"Mail Marketing"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    cmbTemplate = new QComboBox(this);
    cmbTemplate->setObjectName(u"cmbTemplate"_s);
    campos->addRow(u"Template"_s, cmbTemplate);
    EdtAssunto = CaixaDoCadastro(this, "EdtAssunto", 200);
    campos->addRow(u"Assunto"_s, EdtAssunto);
    auto *estilo = new QHBoxLayout;
    cmbFonte = new QComboBox(this);
    cmbFonte->setObjectName(u"cmbFonte"_s);
    cmbFonte->addItems({u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"15"_s,
                        u"19"_s, u"21"_s});
    estilo->addWidget(cmbFonte);
    const auto alternar = [&](const char *nome, const QString &t) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(t);
        b->setCheckable(true);
        estilo->addWidget(b);
        return b;
    };
    SPNegrito = alternar("SPNegrito", u"N"_s);
    SPItalico = alternar("SPItalico", u"I"_s);
    SPSublinhado = alternar("SPSublinhado", u"S"_s);
    SpeedButton1 = new QPushButton(u"..."_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setToolTip(u"Links da Mensagem"_s);
    SpeedButton1->setAutoDefault(false);
    estilo->addWidget(SpeedButton1);
    estilo->addStretch(1);
    campos->addRow(u"Fonte"_s, estilo);
    memoTextoComp = new QPlainTextEdit(this);
    memoTextoComp->setObjectName(u"memoTextoComp"_s);
    raiz->addWidget(memoTextoComp, 1);
    raiz->addWidget(new QLabel(u"Variáveis: [L1] [L2] [L3] (links), [Nome] (nome do destinatário), [Contato] "
                               "(pessoa a quem o e-mail se dirige)"_s,
                               this));
    auto *opcoes = new QHBoxLayout;
    raiz->addLayout(opcoes);
    const auto caixa = [&](const char *nome, const QString &t, bool marcada = false) {
        auto *c = new QCheckBox(t, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        opcoes->addWidget(c);
        return c;
    };
    chkConfAbertura = caixa("chkConfAbertura", u"Confirmar abertura "_s, true);
    chkConfAcionamento = caixa("chkConfAcionamento", u"Verificar o acionamento do link"_s, true);
    chkClientes = caixa("chkClientes", u"Clientes"_s);
    chkAniversariantes = caixa("chkAniversariantes", u"Aniversariantes"_s);
    chkFornecedores = caixa("chkFornecedores", u"Fornecedores"_s);
    chkAgenda = caixa("chkAgenda", u"Agenda"_s);
    chkContatos = caixa("chkContatos", u"Contatos"_s);
    DBGrid1 = GradeDoCadastro(this, "DBGrid1", {u"Nome"_s, u"email"_s});
    raiz->addWidget(DBGrid1, 1);
    auto *rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    lbTotal = new QLabel(u"Total de Clientes: 0"_s, this);
    lbTotal->setObjectName(u"lbTotal"_s);
    rodape->addWidget(lbTotal);
    BitBtn4 = BotaoDaBarra(this, rodape, "BitBtn4", u"-"_s);
    pbEnvio = new QProgressBar(this);
    pbEnvio->setObjectName(u"pbEnvio"_s);
    pbEnvio->setVisible(false);
    rodape->addWidget(pbEnvio, 1);
    lbProgresso = new QLabel(this);
    lbProgresso->setObjectName(u"lbProgresso"_s);
    rodape->addWidget(lbProgresso);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtn1 = BotaoDaBarra(this, botoes, "BitBtn1", u"Preview"_s);
    BitBtn2 = BotaoDaBarra(this, botoes, "BitBtn2", u"Enviar"_s);
    btCancelar = BotaoDaBarra(this, botoes, "btCancelar", u"Cancelar envio"_s);
    btCancelar->setEnabled(false);
    BitBtn3 = BotaoDaBarra(this, botoes, "BitBtn3", u"Fechar"_s);

    connect(cmbTemplate, &QComboBox::currentIndexChanged, this, &TF_MailMarketing::cmbTemplateChange);
    for (QCheckBox *c : {chkClientes, chkFornecedores, chkAgenda, chkContatos})
        connect(c, &QCheckBox::clicked, this, &TF_MailMarketing::AtualizarDestinatarios);
    connect(chkAniversariantes, &QCheckBox::clicked, this, &TF_MailMarketing::chkAniversariantesClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_MailMarketing::BitBtn4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_MailMarketing::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_MailMarketing::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_MailMarketing::BitBtn2Click);
    connect(btCancelar, &QPushButton::clicked, this, &TF_MailMarketing::CancelarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    connect(&m_vigia, &QFutureWatcher<ResultadoDoEnvio>::finished, this, &TF_MailMarketing::terminar);
    AplicaEstiloNasGrades(this);
    resize(780, 620);
}

TF_MailMarketing::~TF_MailMarketing()
{
    if (m_envio)
        m_envio->envio.Cancelar();
    m_vigia.waitForFinished();
    DesligarDoFormulario(this);
}

void TF_MailMarketing::closeEvent(QCloseEvent *evento)
{
    // The run goes on with this screen's data: stop it before closing.
    if (Enviando()) {
        CancelarClick();
        m_vigia.waitForFinished();
    }
    QDialog::closeEvent(evento);
}

void TF_MailMarketing::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || !m_primeiraVez)
        return;
    m_primeiraVez = false;
    try {
        m_modelos = ModelosDeEmail(m_contexto.DM().Conexao());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    const QSignalBlocker bloqueio(cmbTemplate);
    for (const ModeloDeEmail &m : m_modelos)
        cmbTemplate->addItem(m.detemp);
    cmbTemplate->setCurrentIndex(-1);
}

void TF_MailMarketing::cmbTemplateChange()
{
    const int i = cmbTemplate->currentIndex();
    if (i < 0 || i >= m_modelos.size())
        return;
    CaminhoTemp = m_modelos[i].imagem;
    IdTemp = m_modelos[i].idtemp;
    Identificador = m_modelos[i].identificador;
}

ModeloDeEmail TF_MailMarketing::modelo() const
{
    const int i = cmbTemplate->currentIndex();
    return i >= 0 && i < m_modelos.size() ? m_modelos[i] : ModeloDeEmail{};
}

TextoDoEmail TF_MailMarketing::texto() const
{
    TextoDoEmail t;
    t.assunto = EdtAssunto->text().trimmed();
    t.linhas = memoTextoComp->toPlainText().split(u'\n');
    t.tamanhoDaFonte = cmbFonte->currentText();
    t.negrito = SPNegrito->isChecked();
    t.italico = SPItalico->isChecked();
    t.sublinhado = SPSublinhado->isChecked();
    t.links[0] = Link1;
    t.links[1] = Link2;
    t.links[2] = Link3;
    t.confirmarAbertura = chkConfAbertura->isChecked();
    t.verificarLink = chkConfAcionamento->isChecked();
    return t;
}

void TF_MailMarketing::AtualizarDestinatarios()
{
    GruposDoEmail g;
    g.clientes = chkClientes->isChecked();
    g.aniversariantes = chkAniversariantes->isChecked();
    g.fornecedores = chkFornecedores->isChecked();
    g.agenda = chkAgenda->isChecked();
    g.contatos = chkContatos->isChecked();
    try {
        m_destinatarios =
            DestinatariosDoEmail(m_contexto.DM().Conexao(), g, m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().today());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarDestinatarios();
}

void TF_MailMarketing::chkAniversariantesClick()
{
    if (chkAniversariantes->isChecked()) {
        chkClientes->setChecked(true);
        chkFornecedores->setChecked(false);
        chkContatos->setChecked(false);
        chkAgenda->setChecked(false);
    } else {
        chkClientes->setChecked(false);
    }
    AtualizarDestinatarios();
}

void TF_MailMarketing::mostrarDestinatarios()
{
    DBGrid1->setRowCount(int(m_destinatarios.size()));
    for (int i = 0; i < int(m_destinatarios.size()); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_destinatarios[i].nome));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_destinatarios[i].email));
    }
    if (!m_destinatarios.isEmpty())
        DBGrid1->selectRow(0);
    lbTotal->setText(u"Total de Clientes: "_s + QString::number(m_destinatarios.size()));
}

void TF_MailMarketing::BitBtn4Click()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_destinatarios.size() || Enviando())
        return;
    m_destinatarios.removeAt(i);
    mostrarDestinatarios();
}

void TF_MailMarketing::SpeedButton1Click()
{
    TF_Links(Link1, Link2, Link3, this).exec();
}

QString TF_MailMarketing::ArquivoDoPreview()
{
    return VendrixHome::file(u"emails/temp.html"_s);
}

void TF_MailMarketing::BitBtn1Click()
{
    const int i = DBGrid1->currentRow();
    const DestinatarioDoEmail d = i >= 0 && i < m_destinatarios.size() ? m_destinatarios[i] : DestinatarioDoEmail{};
    const QString empresa = m_contexto.EmpresaAtual().DEEMP().trimmed();
    const MontagemDoEmail montagem(texto(), modelo(), empresa);
    const QString arquivo = ArquivoDoPreview();
    try {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(montagem.Preview(d).toUtf8()) < 0 || !f.commit())
            throw Error(u"Não foi possível gravar %1: %2"_s.arg(arquivo, f.errorString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    TF_EmailPreview(arquivo, this).exec();
}

void TF_MailMarketing::BitBtn2Click()
{
    if (Enviando())
        return;
    if (m_destinatarios.isEmpty()) {
        MostraMensagem(u"Nenhum destinatário na lista."_s);
        return;
    }
    try {
        if (!m_contexto.Dialogos().AutenticarEnvio(3, loginAutentica, SenhaAutentica))
            return;
        EnderecoSmtp = ExtrairSmtp(loginAutentica, m_contexto.Sessao().smtp, ConfiguracaoDoMailMarketing::Provedores());
        TEmail conta;
        conta.usuario = loginAutentica.trimmed();
        conta.Senha = SenhaAutentica;
        conta.servidor = EnderecoSmtp;
        conta.porta = QString::number(ConfiguracaoDoMailMarketing::declaration(ConfiguracaoDoMailMarketing::Porta).number());
        conta.SSL = true;
        using C = ConfiguracaoDoMailMarketing;
        const MontagemDoEmail montagem(texto(), modelo(), m_contexto.EmpresaAtual().DEEMP().trimmed(),
                                       C::declaration(C::PaginaDaImagem).text(), C::declaration(C::PaginaDoLink).text());
        m_envio = std::make_shared<Envio>(montagem, conta, C::declaration(C::CA).text(),
                                          C::declaration(C::MensagensPorMinuto).number());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    pbEnvio->setRange(0, int(m_destinatarios.size()));
    pbEnvio->setValue(0);
    pbEnvio->setVisible(true);
    BitBtn2->setEnabled(false);
    BitBtn4->setEnabled(false);
    btCancelar->setEnabled(true);
    const auto envio = m_envio;
    const QList<DestinatarioDoEmail> lista = m_destinatarios;
    QPointer<TF_MailMarketing> tela(this);
    m_vigia.setFuture(QtConcurrent::run([envio, lista, tela] {
        return envio->envio.Enviar(lista, [tela](int feitos, int total, const QString &email) {
            QMetaObject::invokeMethod(
                qApp,
                [tela, feitos, total, email] {
                    if (!tela)
                        return;
                    tela->pbEnvio->setValue(feitos);
                    tela->lbProgresso->setText(email.isEmpty() ? QString() : u"%1 de %2: %3"_s.arg(feitos + 1).arg(total).arg(email));
                },
                Qt::QueuedConnection);
        });
    }));
}

void TF_MailMarketing::CancelarClick()
{
    if (m_envio)
        m_envio->envio.Cancelar();
    btCancelar->setEnabled(false);
}

void TF_MailMarketing::terminar()
{
    pbEnvio->setVisible(false);
    lbProgresso->clear();
    BitBtn2->setEnabled(true);
    BitBtn4->setEnabled(true);
    btCancelar->setEnabled(false);
    m_envio.reset();
    const ResultadoDoEnvio r = m_vigia.result();
    MostraMensagem(r.Mensagem());
    if (!m_destinatarios.isEmpty())
        DBGrid1->selectRow(0);
}

} // namespace vx::registers
