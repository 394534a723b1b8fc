/*
 * Lets the user list text files and extracts contacts from them for the current company on a
 * worker thread. Button1Click copies the paths, the connection data and the company into the task
 * and starts it; the watcher then calls terminar back on the window's thread to report the
 * outcome. While the task runs, the extract button is disabled and the window refuses to close.
 */
#include "registers/forms/TFExtrairContatos.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/entities/TT_EMP.h"
#include "registers/forms/Controles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::registers {

TFExtrairContatos::TFExtrairContatos(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TFExtrairContatos"_s);
    setWindowTitle(u"Importar Contatos"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"Caminho do arquivo"_s, this));
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    EdtCaminhoArquivo = CaixaDoCadastro(this, "EdtCaminhoArquivo", 0);
    linha->addWidget(EdtCaminhoArquivo);
    SpeedButton1 = BotaoDaBarra(this, linha, "SpeedButton1", u"..."_s);
    BitBtn2 = BotaoDaBarra(this, linha, "BitBtn2", u"Adicionar"_s);
    teclas->Avancar(EdtCaminhoArquivo);
    memoListaArquivos = new QPlainTextEdit(this);
    memoListaArquivos->setObjectName(u"memoListaArquivos"_s);
    raiz->addWidget(memoListaArquivos);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch();
    Button1 = BotaoDaBarra(this, botoes, "Button1", u"Extrair e-mail"_s);
    BitBtn1 = BotaoDaBarra(this, botoes, "BitBtn1", u"Fechar"_s);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), u"Texto (*.txt);;CSV (*.csv)"_s);
        if (!f.isEmpty())
            EdtCaminhoArquivo->setText(QDir::toNativeSeparators(f));
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFExtrairContatos::BitBtn2Click);
    connect(Button1, &QPushButton::clicked, this, &TFExtrairContatos::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFExtrairContatos::reject);
    // Connected once, before any task is set, so that even a task ending at once is reported.
    connect(&m_vigia, &QFutureWatcher<Saida>::finished, this, &TFExtrairContatos::terminar);
}

// Blocks until a running task ends, so the extraction never outlives the window; with none started
// it returns at once.
TFExtrairContatos::~TFExtrairContatos()
{
    m_vigia.waitForFinished();
    DesligarDoFormulario(this);
}

// The close button, Escape and the window's own close all arrive here, so this one check keeps the
// window open during an extraction.
void TFExtrairContatos::reject()
{
    if (Extraindo())
        return;
    QDialog::reject();
}

void TFExtrairContatos::BitBtn2Click()
{
    if (!EdtCaminhoArquivo->text().trimmed().isEmpty())
        memoListaArquivos->appendPlainText(EdtCaminhoArquivo->text().trimmed());
    EdtCaminhoArquivo->clear();
    EdtCaminhoArquivo->setFocus();
}

void TFExtrairContatos::Button1Click()
{
    QStringList arquivos;
    for (const QString &l : memoListaArquivos->toPlainText().split(u'\n'))
        if (!l.trimmed().isEmpty())
            arquivos << l.trimmed();
    if (arquivos.isEmpty()) {
        MensagemOK(u"Adicione à lista os arquivos a ler."_s);
        EdtCaminhoArquivo->setFocus();
        return;
    }
    // Fetched here, since the task must not use the menu's context from its own thread. Without
    // parameters nothing has been disabled yet, so a plain return is enough.
    const std::optional<TVendrixDbConnectionInfo> parametros = ParametrosDaConexao(m_contexto);
    if (!parametros)
        return;
    const TVendrixDbConnectionInfo info = *parametros;
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    Button1->setEnabled(false);
    // Undone by the single restoreOverrideCursor in terminar; a return added between here and
    // setFuture would leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Captures copies and not the window, and opens its own session inside the worker. An Error
    // becomes text in Saida, because messages can only be shown from the window's thread.
    m_vigia.setFuture(QtConcurrent::run([info, arquivos, empresa]() -> Saida {
        try {
            Session s(info);
            s.open();
            return Saida{ExtrairContatos(s, arquivos, empresa), {}};
        } catch (const Error &e) {
            return Saida{{}, e.message()};
        }
    }));
}

void TFExtrairContatos::terminar()
{
    // Cursor and button come back before any message, so the window is usable again after failure
    // and success alike.
    QApplication::restoreOverrideCursor();
    Button1->setEnabled(true);
    const Saida s = m_vigia.result();
    if (!s.erro.isEmpty()) {
        MensagemOK(s.erro);
        return;
    }
    MostraMensagem(u"Processamento Concluído!"_s, u"Aviso"_s);
}

} // namespace vx::registers
