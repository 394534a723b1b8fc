/*
 * Imports customers or items from a chosen file without blocking the window. Button1Click copies
 * what the task needs and starts it on a worker thread through m_vigia, with a shared cancel flag.
 * The worker posts its progress back to the GUI thread, and terminar shows the final counts and
 * refused lines once the future ends. While it runs, reject keeps the window open; the destructor
 * raises the flag and waits for the worker.
 */
#include "registers/forms/TF_TesteDAO.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_TesteDAO::TF_TesteDAO(shell::IContextoDoMenu &contexto, LeiauteDeImportacao leiaute, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_leiaute(leiaute)
{
    setObjectName(u"TF_TesteDAO"_s);
    setWindowTitle(leiaute == LeiauteDeImportacao::Clientes ? u"Importação de Clientes"_s : u"Importação de Itens"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new QLabel(u"Arquivo"_s, this));
    edArquivo = CaixaDoCadastro(this, "edArquivo", 0);
    linha->addWidget(edArquivo);
    SpeedButton10 = BotaoDaBarra(this, linha, "SpeedButton10", u"..."_s);
    SpeedButton10->setToolTip(u"Procurar arquivo"_s);
    chkIgnorar = new QCheckBox(u"Ignorar a primeira linha (Títulos das colunas)"_s, this);
    chkIgnorar->setObjectName(u"chkIgnorar"_s);
    chkIgnorar->setChecked(true);
    raiz->addWidget(chkIgnorar);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(u"Gauge"_s);
    Gauge->setValue(0);
    raiz->addWidget(Gauge);
    auto *contador = new QHBoxLayout;
    raiz->addLayout(contador);
    Label2 = new QLabel(leiaute == LeiauteDeImportacao::Clientes ? u"Clientes importados: "_s : u"Itens importados: "_s,
                        this);
    Label2->setObjectName(u"Label2"_s);
    lbContador = new QLabel(u"0"_s, this);
    lbContador->setObjectName(u"lbContador"_s);
    contador->addWidget(Label2);
    contador->addWidget(lbContador);
    contador->addStretch();
    memoRecusadas = new QPlainTextEdit(this);
    memoRecusadas->setObjectName(u"memoRecusadas"_s);
    memoRecusadas->setReadOnly(true);
    memoRecusadas->setPlaceholderText(u"Linhas recusadas"_s);
    raiz->addWidget(memoRecusadas);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch();
    Button1 = BotaoDaBarra(this, botoes, "Button1", u"Importar"_s);
    btCancelar = BotaoDaBarra(this, botoes, "btCancelar", u"Cancelar"_s);
    btCancelar->setEnabled(false);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);

    connect(SpeedButton10, &QPushButton::clicked, this, &TF_TesteDAO::SpeedButton10Click);
    connect(Button1, &QPushButton::clicked, this, &TF_TesteDAO::Button1Click);
    // The button only raises the flag; the worker reads it when it reports progress, so the window
    // stays in its importing state until terminar runs. m_cancelar is null until the first import
    // starts.
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        if (m_cancelar)
            *m_cancelar = true;
    });
    connect(btFechar, &QPushButton::clicked, this, &TF_TesteDAO::reject);
    connect(&m_vigia, &QFutureWatcher<Saida>::finished, this, &TF_TesteDAO::terminar);
}

TF_TesteDAO::~TF_TesteDAO()
{
    // The worker holds a raw pointer to the context's clock, so it has to end before the window
    // goes. The flag is raised first, otherwise the wait could last for the whole rest of the
    // file.
    if (m_cancelar)
        *m_cancelar = true;
    m_vigia.waitForFinished();
    DesligarDoFormulario(this);
}

QString TF_TesteDAO::Tabela() const
{
    return m_leiaute == LeiauteDeImportacao::Clientes ? u"T_CLI"_s : u"T_ITENS"_s;
}

// Esc and the window's close button also arrive here, since QDialog routes both to reject.
void TF_TesteDAO::reject()
{
    // The import goes on to its end or its cancel before the window goes.
    if (Importando()) {
        MensagemOK(u"Aguarde o fim da importação ou cancele-a."_s);
        return;
    }
    QDialog::reject();
}

void TF_TesteDAO::SpeedButton10Click()
{
    if (MensagemSimNao(u"Tem certeza que deseja continuar a importação?"_s) != 1)
        return;
    const QString arquivo = QFileDialog::getOpenFileName(this, u"Selecione o arquivo para a importação"_s,
                                                         QCoreApplication::applicationDirPath(),
                                                         u"Arquivos CSV (*.csv *.CSV);;Planilhas do Excel (*.xlsx)"_s);
    // An empty name means the file dialog was cancelled; the path already in the box then stays.
    if (!arquivo.isEmpty())
        edArquivo->setText(QDir::toNativeSeparators(arquivo));
}

void TF_TesteDAO::Button1Click()
{
    const QString arquivo = edArquivo->text().trimmed();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        MensagemOK(u"Informe o arquivo a importar."_s);
        edArquivo->setFocus();
        return;
    }
    // Read on the GUI thread, so the worker gets its own copy and does not go to the context for
    // it. With no parameters the method returns before any control has changed state.
    const std::optional<TVendrixDbConnectionInfo> parametros = ParametrosDaConexao(m_contexto);
    if (!parametros)
        return;
    const TVendrixDbConnectionInfo info = *parametros;
    Button1->setText(u"Importando"_s);
    Button1->setEnabled(false);
    btCancelar->setEnabled(true);
    memoRecusadas->clear();
    // A range of 0 to 0 makes the bar a busy indicator until the first progress call brings the
    // total.
    Gauge->setRange(0, 0);
    Gauge->setValue(0);
    lbContador->setText(u"0"_s);
    // Each import gets a new flag, shared with the worker's copy, so a cancel raised in an earlier
    // run cannot stop this one.
    m_cancelar = std::make_shared<std::atomic<bool>>(false);
    const auto cancelar = m_cancelar;
    const LeiauteDeImportacao leiaute = m_leiaute;
    const bool ignorar = chkIgnorar->isChecked();
    const Clock *relogio = &m_contexto.Relogio();
    QPointer<TF_TesteDAO> tela(this);
    m_vigia.setFuture(QtConcurrent::run([=]() -> Saida {
        try {
            // The Session is made inside the task, so it is opened, used and destroyed on the
            // worker's thread.
            Session s(info);
            s.open();
            ImportacaoDeCadastros importacao(s, leiaute, [relogio] { return relogio->now(); });
            return Saida{importacao.importar(arquivo, ignorar, [=](int feitas, int total) {
                // Queued on qApp, the lambda runs on the GUI thread, where widgets may be touched.
                // It tests tela there, as the window may be gone by the time the call is
                // delivered.
                QMetaObject::invokeMethod(
                    qApp,
                    [tela, feitas, total] {
                        if (!tela)
                            return;
                        tela->Gauge->setRange(0, total);
                        tela->Gauge->setValue(feitas);
                        tela->lbContador->setText(QString::number(feitas));
                    },
                    Qt::QueuedConnection);
                return !*cancelar;
            }), {}};
        } catch (const Error &e) {
            return Saida{{}, e.message()};
        }
    }));
}

void TF_TesteDAO::terminar()
{
    // This has to come before the final values are set; a progress call delivered later would put
    // its older count over them.
    QCoreApplication::processEvents(); // the last progress calls queued by the worker
    Button1->setText(u"Importar"_s);
    Button1->setEnabled(true);
    btCancelar->setEnabled(false);
    const Saida saida = m_vigia.result();
    if (!saida.erro.isEmpty()) {
        Gauge->setRange(0, 1);
        MensagemOK(saida.erro);
        return;
    }
    const ResultadoDaImportacao &r = saida.resultado;
    // The maximum is at least 1, since 0 to 0 would show the busy bar again. With 10 lines read, 6
    // new, 2 updated and 2 refused, the gauge stands at 10 of 10 and the counter at 8.
    Gauge->setRange(0, qMax(1, r.lidas));
    Gauge->setValue(r.importados + r.atualizados + int(r.recusadas.size()));
    lbContador->setText(QString::number(r.importados + r.atualizados));
    QStringList recusadas;
    for (const LinhaRecusada &l : r.recusadas)
        recusadas << l.texto();
    memoRecusadas->setPlainText(recusadas.join(u'\n'));
    if (r.lidas == 0)
        MensagemOK(u"O arquivo não tem linhas a importar."_s);
    else
        MensagemOK(r.mensagem());
}

} // namespace vx::registers
