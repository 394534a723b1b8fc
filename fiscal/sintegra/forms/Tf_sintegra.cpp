/*
 * Runs the screen that generates a month's SINTEGRA file and then opens it, checks it or saves its
 * log. Choosing a month fills the dates and the path in Edit2, and the later buttons for the file
 * work on that path. BitBtn5Click checks the input, then generates on a worker with a database
 * session of its own, while LogNaTela queues the log lines back to the screen's thread. There
 * Add_Log keeps m_log and RichEdit1 in step, the first for saving and the second for showing.
 */
#include "fiscal/sintegra/forms/Tf_sintegra.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/util/VendrixHome.h"
#include "fiscal/sintegra/LogDoSintegra.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sintegra {

namespace {

// Held as UTF-8 because of the Ç, so they must be read with fromUtf8, not with fromLatin1 as the
// object names are. Index 0 is January, one less than the month's number.
const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                             "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// Makes a child widget with an object name, so findChild and style sheets can reach it; `dono`
// owns and deletes it.
template<typename W>
W *nomeado(QWidget *dono, const char *nome)
{
    auto *w = new W(dono);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Where the generation's log lines go from the worker: each is queued to the
// screen, which shows it as soon as its event loop runs (the progress
// window's loop keeps running while the worker does).
class LogNaTela final : public IDestinoDoLog
{
public:
    // `tela` is the context of each queued call: it decides the thread the call runs on, and Qt
    // drops the calls still pending when it is destroyed.
    LogNaTela(QObject *tela, std::function<void()> limpar, std::function<void(const LinhaDoLog &)> adicionar)
        : m_tela(tela), m_limpar(std::move(limpar)), m_adicionar(std::move(adicionar))
    {
    }
    void limpar() override { QMetaObject::invokeMethod(m_tela, m_limpar, Qt::QueuedConnection); }
    void adicionar(const LinhaDoLog &linha) override
    {
        // The function and the line are captured by copy, since the worker's line and this object
        // may both be gone when the event loop delivers the call.
        QMetaObject::invokeMethod(m_tela, [f = m_adicionar, linha] { f(linha); }, Qt::QueuedConnection);
    }

private:
    QObject *m_tela;
    std::function<void()> m_limpar;
    std::function<void(const LinhaDoLog &)> m_adicionar;
};

// The messages of the shell's open action, by its result code; the codes
// the desktop cannot give here keep their texts for the log of support.
QString MensagemDoResultado(int codigo, const QString &caminho)
{
    switch (codigo) {
    case 2:
    case 3:
        return u"Erro: Arquivo não encontrado em - "_s + caminho;
    case 5:
        return u"Erro: O Sistema Operacional negou o acesso ao arquivo - "_s + caminho;
    case 31:
        return u"Erro: Não há aplicativo associado ao tipo de arquivo especificado."_s;
    default:
        return {};
    }
}

} // namespace

Tf_sintegra::Tf_sintegra(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_sintegra"_s);
    setWindowTitle(u"Gerar Sintegra"_s);
    const QColor fundo = contexto.EstiloAtual().BackgroundColor;
    if (fundo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, fundo);
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto *v = new QVBoxLayout(this);

    auto *empresa = new QHBoxLayout;
    Label1 = new QLabel(u"Emitente"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Edit1 = nomeado<QLineEdit>(this, "Edit1");
    Edit1->setMaximumWidth(90);
    SpeedButton1 = nomeado<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText(u"F2"_s);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    deemp = new QLabel(u"................"_s, this);
    deemp->setObjectName(u"deemp"_s);
    lbcgc = new QLabel(this);
    lbcgc->setObjectName(u"lbcgc"_s);
    empresa->addWidget(Label1);
    empresa->addWidget(Edit1);
    empresa->addWidget(SpeedButton1);
    empresa->addWidget(deemp, 1);
    empresa->addWidget(lbcgc);
    v->addLayout(empresa);

    GroupBox1 = new QGroupBox(u"Informações do Sintegra"_s, this);
    GroupBox1->setObjectName(u"GroupBox1"_s);
    auto *g = new QGridLayout(GroupBox1);
    Label9 = new QLabel(u"Mês para Validar Sintegra"_s, GroupBox1);
    cbmes = nomeado<QComboBox>(GroupBox1, "cbmes");
    for (int m = 0; m < 12; ++m)
        cbmes->addItem(u"%1  %2"_s.arg(m + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(Meses[m])));
    // Adding the first item selected it, so the choice is taken back: January must not be
    // generated by default. BitBtn5Click refuses the index -1.
    cbmes->setCurrentIndex(-1);
    // The year is chosen too, so December can be written in January.
    cbano = nomeado<QSpinBox>(GroupBox1, "cbano");
    cbano->setRange(2000, 2100);
    cbano->setValue(contexto.Relogio().today().year());
    ini = nomeado<QLineEdit>(GroupBox1, "ini");
    fin = nomeado<QLineEdit>(GroupBox1, "fin");
    for (QLineEdit *e : {ini, fin}) {
        e->setInputMask(u"##/##/####"_s);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    Label10 = new QLabel(u"à"_s, GroupBox1);
    Label2 = new QLabel(u"Caminho do arquivo de saída:"_s, GroupBox1);
    Edit2 = nomeado<QLineEdit>(GroupBox1, "Edit2");
    Edit2->setReadOnly(true);
    BitBtn1 = nomeado<QPushButton>(GroupBox1, "BitBtn1");
    BitBtn1->setText(u"..."_s);
    g->addWidget(Label9, 0, 0);
    g->addWidget(cbmes, 0, 1);
    g->addWidget(cbano, 0, 2);
    g->addWidget(ini, 1, 0);
    g->addWidget(Label10, 1, 1, Qt::AlignCenter);
    g->addWidget(fin, 1, 2);
    g->addWidget(Label2, 2, 0, 1, 3);
    g->addWidget(Edit2, 3, 0, 1, 2);
    g->addWidget(BitBtn1, 3, 2);
    v->addWidget(GroupBox1);

    auto *botoes = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &texto) {
        auto *b = nomeado<QPushButton>(this, nome);
        b->setText(texto);
        // In a dialog a push button is auto-default, so Enter in a field would press it; here
        // Enter has to move on instead.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BitBtn5 = botao("BitBtn5", u"Gerar Sintegra"_s);
    BitBtn6 = botao("BitBtn6", u"Abrir"_s);
    BitBtn7 = botao("BitBtn7", u"Salvar Log"_s);
    BitBtn7->setEnabled(false);
    BitBtn3 = botao("BitBtn3", u"Validador"_s);
    // Read once, so a validator set while the screen is open shows the button at the next opening.
    BitBtn3->setVisible(!ValidadorDoSintegra().text().isEmpty());
    BitBtn2 = botao("BitBtn2", u"Fechar"_s);
    v->addLayout(botoes);

    Panel1 = nomeado<QFrame>(this, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *aviso = new QVBoxLayout(Panel1);
    aviso->addWidget(new QLabel(u"Aguarde..."_s, Panel1));
    aviso->addWidget(new QLabel(u"Gerando arquivo Sintegra"_s, Panel1));
    Panel1->hide();
    v->addWidget(Panel1);

    RichEdit1 = nomeado<QTextEdit>(this, "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setMinimumHeight(220);
    v->addWidget(RichEdit1, 1);
    resize(640, 520);

    // Enter moves on from the company, the month and the year; F2 in the
    // company looks it up.
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, cbmes, cbano});
    Edit1->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    // activated comes only from the user's choice; code that sets the index must call cbmesClick
    // itself to fill in the dates and the path.
    connect(cbmes, &QComboBox::activated, this, [this] { cbmesClick(); });
    connect(cbano, &QSpinBox::valueChanged, this, [this] {
        if (cbmes->currentIndex() >= 0)
            cbmesClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tf_sintegra::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2 && watched == Edit1) {
            SpeedButton1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Looks the company up through the shell's search dialog. `campos` and `titulos` go in pairs by
// position, and campoRetorno is the column whose value comes back in r.valor.
void Tf_sintegra::SpeedButton1Click()
{
    shell::PedidoDeConsulta pedido;
    pedido.campos = {u"deemp"_s, u"cnpjemp"_s, u"ieEmp"_s, u"cdemp"_s};
    pedido.titulos = {u"Empresa"_s, u"CNPJ"_s, u"Inscrição Estadual"_s, u"Código"_s};
    pedido.tabela = u"t_emp"_s;
    pedido.campoRetorno = u"cdemp"_s;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(pedido);
        if (r.escolhido()) {
            Edit1->setText(r.valor);
            // setText does not emit editingFinished, so the name and the CNPJ have to be loaded by
            // hand.
            Edit1Exit();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    Edit1->setFocus();
}

void Tf_sintegra::Edit1Exit()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    bool ok = false;
    const int cdemp = codigo.toInt(&ok);
    // Reset before the query, so a code that is not a number, or a query that fails, does not
    // leave the previous company's data beside the new code.
    deemp->setText(u"................"_s);
    lbcgc->clear();
    if (!ok)
        return;
    try {
        QSqlQuery q =
            m_contexto.DM().Conexao().exec(u"SELECT DEEMP, CNPJEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
        if (q.next()) {
            deemp->setText(q.value(0).toString().trimmed());
            lbcgc->setText(q.value(1).toString().trimmed());
        } else {
            deemp->setText(u"Empresa não cadastrada"_s);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Recomputes the period and the output path from the month and the year. February 2024 gives
// 01/02/2024, 29/02/2024 and SINTEGRA02.txt in the folder of VendrixHome. A path picked with
// BitBtn1 is replaced, so it has to be picked after the month.
void Tf_sintegra::cbmesClick()
{
    if (cbmes->currentIndex() < 0)
        return;
    // The company does not matter here, as only the dates and the path are used. The combo's index
    // counts from 0, while PedidoDoMes takes January as 1.
    const PedidoDoSintegra p = PedidoDoMes(0, cbano->value(), cbmes->currentIndex() + 1, VendrixHome::path());
    ini->setText(p.inicio.toString(u"dd/MM/yyyy"_s));
    fin->setText(p.fim.toString(u"dd/MM/yyyy"_s));
    Edit2->setText(QDir::toNativeSeparators(p.arquivo));
}

void Tf_sintegra::BitBtn1Click()
{
    const QString escolhido = DialogService::current().chooseSaveFile(
        u"Arquivo do Sintegra"_s, Edit2->text().isEmpty() ? VendrixHome::path() : Edit2->text(),
        u"Arquivos de texto (*.txt);;Todos os arquivos (*)"_s);
    if (!escolhido.isEmpty())
        Edit2->setText(QDir::toNativeSeparators(escolhido));
}

void Tf_sintegra::LimparLog()
{
    m_log.clear();
    RichEdit1->clear();
}

void Tf_sintegra::Add_Log(const LinhaDoLog &linha)
{
    m_log.append(linha);
    QTextCharFormat f;
    f.setForeground(CorDaLinha(linha.cor));
    f.setFontPointSize(10);
    // A cursor of its own writes at the end of the document, so a selection the user has made does
    // not decide where the line goes.
    QTextCursor c(RichEdit1->document());
    c.movePosition(QTextCursor::End);
    // The first line uses the block an empty document already has; a break there would leave a
    // blank line on top.
    if (!RichEdit1->document()->isEmpty())
        c.insertBlock();
    c.insertText(linha.texto, f);
    RichEdit1->ensureCursorVisible();
}

// Checks the company, then the month, asks for confirmation and generates. The worker's lambda
// captures locals by reference (r, pedido and log among them), so ExecutarComProgresso must not
// return before the work has ended.
void Tf_sintegra::BitBtn5Click()
{
    bool ok = false;
    const int empresa = Edit1->text().trimmed().toInt(&ok);
    if (!ok || empresa <= 0) {
        MensagemOK(u"Informe o código da empresa do arquivo do Sintegra."_s);
        Edit1->setFocus();
        return;
    }
    if (cbmes->currentIndex() < 0) {
        MensagemOK(u"Escolha o mês do arquivo do Sintegra."_s);
        cbmes->setFocus();
        return;
    }
    if (MensagemSimNaoComTitulo(u"Deseja iniciar a criação do arquivo do sintegra para o mês escolhido"_s,
                                u"Confirmação"_s)
        != 1)
        return;
    PedidoDoSintegra pedido = PedidoDoMes(empresa, cbano->value(), cbmes->currentIndex() + 1, VendrixHome::path());
    // The path on the screen wins over the computed one, as BitBtn1 may have changed it. It is
    // shown with the system's separators and goes on with Qt's "/".
    pedido.arquivo = QDir::fromNativeSeparators(Edit2->text().trimmed());
    BitBtn7->setEnabled(false);
    Panel1->show();
    LimparLog();
    // Just the connection's data crosses to the worker, which opens its own Session: Qt allows a
    // database connection to be used only on the thread that created it.
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    const Clock &relogio = m_contexto.Relogio();
    QPointer<Tf_sintegra> tela(this);
    LogNaTela log(
        this, [tela] { if (tela) tela->LimparLog(); },
        [tela](const LinhaDoLog &l) {
            if (tela)
                tela->Add_Log(l);
        });
    ResultadoDoSintegra r;
    try {
        ExecutarComProgresso(this, windowTitle(), u"Gerando arquivo Sintegra"_s, false,
                             [&](AndamentoDoTrabalho &andamento) {
                                 Session s(conexao);
                                 s.open();
                                 GeracaoDoSintegra g(s, relogio, log);
                                 g.andamento = [&andamento](int feitos, int total) {
                                     andamento.total = total;
                                     andamento.feitos = feitos;
                                 };
                                 r = g.gerar(pedido);
                             });
    } catch (const Error &e) {
        // On a failure the queued lines are delivered first, so the log already shows how far the
        // run came when the message opens.
        QCoreApplication::sendPostedEvents(this);
        Panel1->hide();
        MensagemDoErro(e);
        return;
    }
    // The last lines the worker queued before it ended.
    QCoreApplication::sendPostedEvents(this);
    Panel1->hide();
    BitBtn7->setEnabled(r.gravado);
}

// Opens the file and turns the outcome into a message. An existing file gives 33 when it opens,
// for which MensagemDoResultado has no text, and 31 when it does not. A missing one keeps 2 unless
// the user locates another, which is then tried the same way.
void Tf_sintegra::AbrirArquivo(const QString &caminho)
{
    try {
        int codigo = 2;
        QString alvo = caminho;
        if (QFileInfo::exists(alvo)) {
            codigo = DialogService::current().openExternally(alvo) ? 33 : 31;
        } else {
            const QString pergunta =
                u"Não foi possível encontrar o arquivo - \n"_s + caminho + u"\n\nDeseja Localizar o Arquivo?"_s;
            if (MensagemSimNaoComTitulo(pergunta, u"Atenção"_s) == 1) {
                alvo = DialogService::current().chooseSaveFile(u"Localizando Arquivo..."_s, VendrixHome::path(),
                                                               u"Todos os arquivos (*)"_s);
                // A cancelled or missing choice goes back to the original path, so the message of
                // code 2 names the file first asked for.
                if (!alvo.isEmpty() && QFileInfo::exists(alvo))
                    codigo = DialogService::current().openExternally(alvo) ? 33 : 31;
                else
                    alvo = caminho;
            }
        }
        const QString mensagem = MensagemDoResultado(codigo, alvo);
        if (!mensagem.isEmpty())
            MostraMensagem(mensagem);
    } catch (...) {
        MostraErro(u"Erro no processo de execução do arquivo de Ajuda"_s, u"Atenção"_s);
    }
}

void Tf_sintegra::BitBtn6Click()
{
    AbrirArquivo(QDir::fromNativeSeparators(Edit2->text().trimmed()));
}

// The setting is read again at the click, and a missing file is told here rather than left to the
// validator. startDetached tells only whether the program started; its verdict on the file does
// not come back here.
void Tf_sintegra::BitBtn3Click()
{
    const QString programa = ValidadorDoSintegra().text();
    const QString arquivo = QDir::fromNativeSeparators(Edit2->text().trimmed());
    if (programa.isEmpty())
        return;
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
        MostraMensagem(u"Erro: Arquivo não encontrado em - "_s + arquivo);
        return;
    }
    // The file goes as the program's only argument, never through a shell.
    if (!QProcess::startDetached(programa, {arquivo}))
        MostraMensagem(u"Erro: Não foi possível executar o validador - "_s + programa);
}

// Saves the lines kept in m_log, not the text of RichEdit1, and as RTF even under the suggested
// .txt name. An existing file is replaced.
void Tf_sintegra::BitBtn7Click()
{
    const QString nome = DialogService::current().chooseSaveFile(
        u"Salvar Log"_s, QDir(VendrixHome::path()).filePath(u"LogSintegra.txt"_s),
        u"Arquivos de texto (*.txt);;Todos os arquivos (*)"_s);
    if (nome.isEmpty())
        return;
    QFile f(nome);
    // Evaluated in order, each step only if the one before worked. The flush matters because QFile
    // buffers: a full disk may show up only there, after write has accepted the bytes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(LogEmRtf(m_log)) < 0 || !f.flush()) {
        MensagemOK(u"Não foi possível gravar o log em %1: %2"_s.arg(nome, f.errorString()));
        return;
    }
}

void setupSintegraScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_sintegra"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_sintegra(c, dono);
    });
}

} // namespace vx::sintegra
