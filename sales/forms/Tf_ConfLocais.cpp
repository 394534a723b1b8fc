/*
 * Edits two stores of local settings in one dialog: the terminal's ".ini" and "cfl.sys". The
 * constructor builds the widgets and fills the ".ini" fields, then calls FormShow() for those that
 * come from "cfl.sys". On the way out dadosDe() gathers the whole screen into one
 * DadosDaConfiguracaoLocal, which both writers use. "Salvar" writes "cfl.sys" and accepts; each
 * accept or reject passes through done(), which has FormClose() write the ".ini" once. Leaving by
 * "Fechar" therefore still saves the ".ini" part and drops only the "cfl.sys" part.
 */
#include "sales/forms/Tf_ConfLocais.h"

#include "sales/counter/ConfigLocal.h"

#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx::sales {

namespace {

// Names the widget and hands back the same pointer with its own type, so a field can be created,
// named and assigned in one expression.
template<typename W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Builds a titled box of radio buttons in which each button's id is its position in opcoes.
// checkedId() thus gives the index that is stored, and marcar() takes the same index back: with
// four ports, COM3 is 2. Reordering the options changes the meaning of values already saved.
QButtonGroup *grupo(QWidget *pai, QLayout *lay, const char *nome, const QString &titulo, const QStringList &opcoes)
{
    auto *box = new QGroupBox(titulo, pai);
    auto *v = new QVBoxLayout(box);
    auto *g = new QButtonGroup(pai);
    g->setObjectName(QString::fromLatin1(nome));
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes.at(i), box);
        v->addWidget(r);
        g->addButton(r, i);
    }
    lay->addWidget(box);
    return g;
}

// Checks the button whose id is i. An index without a button, such as -1 or 4 in a group of four,
// clears the group instead of leaving an earlier choice in place.
void marcar(QButtonGroup *g, int i)
{
    if (QAbstractButton *b = g->button(i)) {
        b->setChecked(true);
        return;
    }
    // No valid index: the group shows no choice.
    g->setExclusive(false);
    for (QAbstractButton *b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

} // namespace

Tf_ConfLocais::Tf_ConfLocais(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(QStringLiteral("f_ConfLocais"));
    setWindowTitle(QStringLiteral("Configurações Locais"));
    // The fields scroll on a short screen; the buttons below them stay.
    auto *janela = new QVBoxLayout(this);
    // The fields are created as children of the dialog, but move under campos once their layouts
    // are added to raiz. That is what lets them scroll together while the buttons, laid out in
    // janela, stay put.
    auto *campos = new QWidget;
    campos->setObjectName(QStringLiteral("campos"));
    auto *raiz = new QHBoxLayout(campos);
    auto *esquerda = new QFormLayout;
    cbxModelo = nomeado(new QComboBox(this), "cbxModelo");
    cbxModelo->addItems(NomesDosModelosDeImpressora());
    cbxPorta = nomeado(new QComboBox(this), "cbxPorta");
    // Editable, so a port outside the offered list can be typed; dadosDe() reads the text and not
    // the index.
    cbxPorta->setEditable(true);
    cbxVelocidade = nomeado(new QComboBox(this), "cbxVelocidade");
    cbxVelocidade->addItems({QStringLiteral("9600"), QStringLiteral("115200")});
    edtLogomarca = nomeado(new QLineEdit(this), "edtLogomarca");
    edtDanfe = nomeado(new QLineEdit(this), "edtDanfe");
    edtMargEsq = nomeado(new QLineEdit(this), "edtMargEsq");
    edtMargDir = nomeado(new QLineEdit(this), "edtMargDir");
    editcupom = nomeado(new QLineEdit(this), "editcupom");
    editserie = nomeado(new QLineEdit(this), "editserie");
    esquerda->addRow(QStringLiteral("Modelo"), cbxModelo);
    esquerda->addRow(QStringLiteral("Porta"), cbxPorta);
    esquerda->addRow(QStringLiteral("Velocidade"), cbxVelocidade);
    // Each path with its "..." button, which picks the file in a dialog.
    const auto comProcura = [this](QLineEdit *edit, const char *nome) {
        auto *linha = new QWidget(this);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(edit, 1);
        auto *b = nomeado(new QPushButton(QStringLiteral("..."), linha), nome);
        // Without focus the button is skipped by Tab, and a click on it leaves the focus in the
        // field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        return std::pair{linha, b};
    };
    const auto [linhaDoLogo, procurarLogo] = comProcura(edtLogomarca, "btnProcurarLogomarca");
    const auto [linhaDoDanfe, procurarDanfe] = comProcura(edtDanfe, "SpeedButton1");
    btnProcurarLogomarca = procurarLogo;
    SpeedButton1 = procurarDanfe;
    esquerda->addRow(QStringLiteral("Logomarca"), linhaDoLogo);
    esquerda->addRow(QStringLiteral("Danfe"), linhaDoDanfe);
    esquerda->addRow(QStringLiteral("Margem esquerda"), edtMargEsq);
    esquerda->addRow(QStringLiteral("Margem direita"), edtMargDir);
    esquerda->addRow(QStringLiteral("Último NFC-e"), editcupom);
    esquerda->addRow(QStringLiteral("Série NFC-e"), editserie);
    // Each check box takes a row of its own in the left form, in the order of the calls below.
    const auto caixa = [this, esquerda](const char *nome, const QString &texto) {
        auto *c = nomeado(new QCheckBox(texto, this), nome);
        esquerda->addRow(c);
        return c;
    };
    chkIgnorarTagsFormatacao = caixa("chkIgnorarTagsFormatacao", QStringLiteral("Ignorar tags de formatação"));
    chkImprimirItem1Linha = caixa("chkImprimirItem1Linha", QStringLiteral("Imprimir item em uma linha"));
    chkDanfeResumido = caixa("chkDanfeResumido", QStringLiteral("DANFC-e resumido"));
    chkImpCondensado = caixa("chkImpCondensado", QStringLiteral("Imprimir condensado"));
    chkImprimirDescAcresItem = caixa("chkImprimirDescAcresItem", QStringLiteral("Desconto e acréscimo por item"));
    chkViaConsumidor = caixa("chkViaConsumidor", QStringLiteral("Via do consumidor"));
    chkAbrirGaveta = caixa("chkAbrirGaveta", QStringLiteral("Abrir gaveta"));
    raiz->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    rgDanfePor = grupo(this, direita, "rgDanfePor", QStringLiteral("Danfe por"),
                       {QStringLiteral("Modo Gráfico"), QStringLiteral("Modo Texto")});
    pv = grupo(this, direita, "pv", QStringLiteral("Impressão de pedidos"), ModosDeImpressao());
    ecf = grupo(this, direita, "ecf", QStringLiteral("Impressora fiscal"), ImpressorasFiscais());
    porta = grupo(this, direita, "porta", QStringLiteral("Porta"),
                  {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    auto *linha = new QFormLayout;
    tela = nomeado(new QCheckBox(QStringLiteral("Proteção de tela"), this), "tela");
    minutos = nomeado(new QSpinBox(this), "minutos");
    // The spin box clamps what FormShow() gives it: a stored 0 shows as 1 and 45 shows as 30, and
    // the clamped value is what gets saved.
    minutos->setRange(1, 30);
    edit1 = nomeado(new QLineEdit(this), "edit1");
    ChPedeServ = nomeado(new QCheckBox(QStringLiteral("Escolher o servidor ao iniciar"), this), "ChPedeServ");
    CarregaVE = nomeado(new QCheckBox(QStringLiteral("Carregar vendas externas"), this), "CarregaVE");
    chkDuplAltLinha = nomeado(new QCheckBox(QStringLiteral("Duplicar altura da linha"), this), "chkDuplAltLinha");
    linha->addRow(tela);
    linha->addRow(QStringLiteral("Minutos"), minutos);
    linha->addRow(QStringLiteral("Caminho Para Atualizar (Ex. 192.168.0.1)"), edit1);
    linha->addRow(ChPedeServ);
    linha->addRow(CarregaVE);
    linha->addRow(chkDuplAltLinha);
    direita->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    auto *salvar = nomeado(new QPushButton(QStringLiteral("Salvar"), this), "BitBtn1");
    auto *fechar = nomeado(new QPushButton(QStringLiteral("Fechar"), this), "BitBtn2");
    botoes->addWidget(salvar);
    botoes->addWidget(fechar);
    raiz->addLayout(direita);
    // The stretch of 1 gives spare height to the scrolling fields, so the button row keeps its
    // natural height.
    janela->addWidget(ComRolagem(campos), 1);
    janela->addLayout(botoes);
    CabeNaTela(this);
    connect(salvar, &QPushButton::clicked, this, &Tf_ConfLocais::BitBtn1Click);
    connect(btnProcurarLogomarca, &QPushButton::clicked, this, &Tf_ConfLocais::btnProcurarLogomarcaClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_ConfLocais::SpeedButton1Click);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this)
        .decimal(edtMargEsq, QStringLiteral("\rInforme somente números ou a vírgula!"))
        .decimal(edtMargDir, QStringLiteral("\rInforme somente números ou a vírgula!"));

    // On a terminal without the file an empty IniFile is read, so the dialog opens all the same
    // with whatever LerConfiguracaoLocal gives for missing entries.
    const IniFile ini = QFile::exists(ArquivoDeConfiguracaoLocal()) ? IniFile::load(ArquivoDeConfiguracaoLocal())
                                                                    : IniFile();
    const DadosDaConfiguracaoLocal d = LerConfiguracaoLocal(
        ini, TCflSys::carregar().linhas(), VendrixHome::file(QStringLiteral("DANFeNFCe.fr3")));
    // The saved port goes in first, so index 0 selects it below whether or not it is one of the
    // usual choices. It can then appear twice in the list, which does no harm to the text read
    // back.
    cbxPorta->addItems({d.porta, QStringLiteral("LPT1"), QStringLiteral("\\\\localhost\\Epson"),
                        QStringLiteral("c:\\temp\\ecf.txt"), QStringLiteral("TCP:192.168.0.100:9100")});
    // An index past the end of the model list falls back to the first model.
    cbxModelo->setCurrentIndex(d.modelo < cbxModelo->count() ? d.modelo : 0);
    cbxPorta->setCurrentIndex(0);
    // This box is not editable, so the text only selects an item that matches; a speed that is not
    // listed leaves the first one, 9600.
    cbxVelocidade->setCurrentText(d.baud);
    edtLogomarca->setText(d.logo);
    chkImprimirItem1Linha->setChecked(d.itemEmUmaLinha);
    chkDanfeResumido->setChecked(d.danfeResumido);
    chkIgnorarTagsFormatacao->setChecked(d.ignorarTags);
    chkImprimirDescAcresItem->setChecked(d.descAcresNoItem);
    chkViaConsumidor->setChecked(d.viaConsumidor);
    chkAbrirGaveta->setChecked(d.abrirGaveta);
    marcar(rgDanfePor, d.danfePor);
    edtMargEsq->setText(d.margemEsq);
    edtMargDir->setText(d.margemDir);
    edtDanfe->setText(d.arquivoDanfe);
    // Called last because it needs the widgets in place; it fills the fields that the lines above
    // left alone.
    FormShow();
}

// Fills the fields kept in "cfl.sys", read afresh from disk, plus the condensed-print box, which
// comes from CarregarConfigLocal. Calling it again drops unsaved edits in those fields but does
// not touch the others.
void Tf_ConfLocais::FormShow()
{
    const TCflSys cfl = TCflSys::carregar();
    TConfigLocal c;
    CarregarConfigLocal(c);
    // An empty IniFile and no template path are enough here, since only values that come from the
    // "cfl.sys" lines are taken from d.
    const DadosDaConfiguracaoLocal d = LerConfiguracaoLocal(IniFile(), cfl.linhas(), {});
    editcupom->setText(d.ultNFC);
    editserie->setText(d.serieNFC);
    tela->setChecked(d.tela);
    minutos->setValue(d.minutos);
    marcar(pv, d.modoPrint);
    marcar(ecf, d.ecf);
    marcar(porta, d.portaIdx);
    edit1->setText(d.srvLocal);
    ChPedeServ->setChecked(d.pedeSrv);
    CarregaVE->setChecked(d.carregaVE);
    chkDuplAltLinha->setChecked(d.alturaDupla);
    chkImpCondensado->setChecked(c.ImprimirCondensado() == u"1");
}

namespace {

// The reverse of the constructor and FormShow(): reads each widget back into the struct. A new
// setting has to be added on both sides, or it would be written without what the user chose.
DadosDaConfiguracaoLocal dadosDe(const Tf_ConfLocais &f)
{
    DadosDaConfiguracaoLocal d;
    d.modelo = f.cbxModelo->currentIndex();
    d.porta = f.cbxPorta->currentText();
    d.baud = f.cbxVelocidade->currentText();
    d.ignorarTags = f.chkIgnorarTagsFormatacao->isChecked();
    d.itemEmUmaLinha = f.chkImprimirItem1Linha->isChecked();
    d.danfeResumido = f.chkDanfeResumido->isChecked();
    d.condensado = f.chkImpCondensado->isChecked();
    d.descAcresNoItem = f.chkImprimirDescAcresItem->isChecked();
    d.viaConsumidor = f.chkViaConsumidor->isChecked();
    d.abrirGaveta = f.chkAbrirGaveta->isChecked();
    d.logo = f.edtLogomarca->text();
    d.arquivoDanfe = f.edtDanfe->text();
    // checkedId() is -1 when no button is checked; here that becomes 0, the graphic mode. The
    // three groups below keep the -1, which marcar() shows again as no choice.
    d.danfePor = qMax(0, f.rgDanfePor->checkedId());
    d.margemEsq = f.edtMargEsq->text();
    d.margemDir = f.edtMargDir->text();
    d.modoPrint = f.pv->checkedId();
    d.ecf = f.ecf->checkedId();
    d.portaIdx = f.porta->checkedId();
    d.tela = f.tela->isChecked();
    d.minutos = f.minutos->value();
    d.ultNFC = f.editcupom->text();
    d.serieNFC = f.editserie->text();
    d.srvLocal = f.edit1->text();
    d.pedeSrv = f.ChPedeServ->isChecked();
    d.carregaVE = f.CarregaVE->isChecked();
    d.alturaDupla = f.chkDuplAltLinha->isChecked();
    return d;
}

} // namespace

// Writes "cfl.sys" from the screen, together with the current company's ULTNFC and SERIENFC passed
// as text. An Error is shown and does not escape the slot.
void Tf_ConfLocais::BitBtn1Click()
{
    try {
        const TT_EMP &emp = m_contexto.EmpresaAtual();
        // Starts empty instead of loading the file, because setLinhas is given the complete set of
        // lines.
        TCflSys cfl;
        cfl.setLinhas(LinhasDoCflSys(dadosDe(*this), QString::number(emp.ULTNFC()), QString::number(emp.SERIENFC())));
        cfl.gravar();
    } catch (const Error &e) {
        MensagemOK(QStringLiteral("Error: ") + e.message());
    }
    // accept() ends in done(), so the ".ini" is written right after "cfl.sys".
    accept();
}

// Writes the terminal's ".ini" from the screen. It runs while the dialog is closing, so an Error
// is only reported and the closing goes on.
void Tf_ConfLocais::FormClose()
{
    if (m_fechado)
        return;
    // Set before the write, so a second call does nothing even when the first one failed, and its
    // message is not repeated.
    m_fechado = true;
    try {
        const QString arquivo = ArquivoDeConfiguracaoLocal();
        // The folder may not exist yet on a new terminal, and saving needs it.
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        // The section is put into the content already on disk, not into an empty file, so the rest
        // of what was loaded is still there when it is saved.
        IniFile ini = QFile::exists(arquivo) ? IniFile::load(arquivo) : IniFile();
        GravarSecaoConfig(ini, dadosDe(*this));
        ini.save(arquivo);
    } catch (const Error &e) {
        MensagemOK(QStringLiteral("Erro ao gravar configurações visuais: ") + e.message());
    }
}

// accept(), reject() and the window's close button all lead here, which makes it the one place to
// save. The write comes first, while the widgets still hold the user's values.
void Tf_ConfLocais::done(int r)
{
    FormClose();
    QDialog::done(r);
}

QString Tf_ConfLocais::escolherArquivo(const QString &titulo, const QString &filtro, const QString &sufixo,
                                      const QString &atual)
{
    // Opens in the folder of the current file: for "c:/img/logo.bmp" that is "c:/img". An empty
    // path leaves the starting folder to Qt.
    QFileDialog d(this, titulo, atual.isEmpty() ? QString() : QFileInfo(atual).path(), filtro);
    d.setObjectName(QStringLiteral("AbrirArquivo"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(sufixo);
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

void Tf_ConfLocais::btnProcurarLogomarcaClick()
{
    const QString arquivo = escolherArquivo(QStringLiteral("Abrir arquivo de imagem"),
                                            QStringLiteral("Arquivos de imagem Bitmap (*.bmp)"), QStringLiteral("bmp"),
                                            edtLogomarca->text());
    // An empty result means the user left the dialog, and the path already in the field stays.
    if (!arquivo.isEmpty())
        edtLogomarca->setText(arquivo);
}

void Tf_ConfLocais::SpeedButton1Click()
{
    const QString arquivo = escolherArquivo(QStringLiteral("Abrir arquivo do Danfe"),
                                            QStringLiteral("Arquivos do tipo fr3 (*.fr3)"), QStringLiteral("fr3"),
                                            edtDanfe->text());
    if (!arquivo.isEmpty())
        edtDanfe->setText(arquivo);
}

} // namespace vx::sales
