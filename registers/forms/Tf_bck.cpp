/*
 * Offers a backup page and a restore page and runs the chosen job on another thread, so that the
 * window keeps responding. A button checks its path and calls iniciar(), whose worker opens a
 * session of its own and hands back a text: empty for success, the error message otherwise.
 * m_vigia then calls terminar() on the window's thread to report the result. One job runs at a
 * time, as both buttons are disabled meanwhile, and a successful restore also ends the program.
 */
#include "registers/forms/Tf_bck.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/auxiliary/CopiaDeSeguranca.h"
#include "registers/forms/Controles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

const QString Filtro = u"Backup Vendrix (*.bak)"_s;

} // namespace

// m_encerrar holds the step that ends the program after a restore; its starting value quits the
// application.
Tf_bck::Tf_bck(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_encerrar([] { QCoreApplication::quit(); })
{
    setObjectName(u"Tf_bck"_s);
    setWindowTitle(u"Backup e Restore"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *aviso = new QLabel(u"Atenção ! em caso de restauração de backup, executar somente no servidor de dados."_s, this);
    aviso->setWordWrap(true);
    raiz->addWidget(aviso);
    paginas = new QTabWidget(this);
    paginas->setObjectName(u"paginas"_s);
    raiz->addWidget(paginas);

    // Builds one page. edit, procurar and executar are references to the member pointers, so each
    // call fills the members of its own page.
    const auto pagina = [&](const QString &titulo, const QString &rotulo, const char *caixa, const char *busca,
                            const char *botao, const QString &texto, QLineEdit *&edit, QPushButton *&procurar,
                            QPushButton *&executar) {
        auto *p = new QWidget(paginas);
        auto *v = new QVBoxLayout(p);
        v->addWidget(new QLabel(rotulo, p));
        auto *linha = new QHBoxLayout;
        v->addLayout(linha);
        edit = CaixaDoCadastro(p, caixa, 0);
        teclas->Avancar(edit);
        linha->addWidget(edit);
        procurar = BotaoDaBarra(p, linha, busca, u"..."_s);
        auto *b = new QHBoxLayout;
        v->addLayout(b);
        b->addStretch();
        executar = BotaoDaBarra(p, b, botao, texto);
        v->addStretch();
        paginas->addTab(p, titulo);
    };
    pagina(u"Backup"_s, u"Salvar em:"_s, "Edit1", "SpeedButton1", "BitBtn2", u"Backup"_s, Edit1, SpeedButton1, BitBtn2);
    pagina(u"Restore"_s, u"Restaurar de:"_s, "Edit3", "SpeedButton2", "BitBtn3", u"Restore"_s, Edit3, SpeedButton2,
           BitBtn3);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch();
    BitBtn1 = BotaoDaBarra(this, botoes, "BitBtn1", u"Fechar"_s);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        QDir().mkpath(PastaPadraoDeBackup());
        QString f = QFileDialog::getSaveFileName(this, u"Salvar em"_s, PastaPadraoDeBackup(), Filtro);
        // The emptiness test comes first because a cancelled dialog returns an empty name, which
        // would otherwise become ".bak". "copia" turns into "copia.bak", while "copia.BAK" is
        // kept.
        if (!f.isEmpty() && !f.endsWith(u".bak"_s, Qt::CaseInsensitive))
            f += u".bak"_s;
        if (!f.isEmpty())
            Edit1->setText(QDir::toNativeSeparators(f));
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), PastaPadraoDeBackup(), Filtro);
        if (!f.isEmpty())
            Edit3->setText(QDir::toNativeSeparators(f));
    });
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_bck::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_bck::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_bck::reject);
    connect(&m_vigia, &QFutureWatcher<QString>::finished, this, &Tf_bck::terminar);
}

Tf_bck::~Tf_bck()
{
    // Blocks until the worker ends, so the job is not left running after the window is gone; with
    // no job started it returns at once.
    m_vigia.waitForFinished();
    DesligarDoFormulario(this);
}

// Esc, the window's close button and Fechar all end up here, so none of them closes the dialog
// during a job.
void Tf_bck::reject()
{
    if (Trabalhando())
        return;
    QDialog::reject();
}

void Tf_bck::BitBtn2Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe o local a ser feito o backup"_s);
        Edit1->setFocus();
        return;
    }
    iniciar(Trabalho::Backup, Edit1->text().trimmed());
}

void Tf_bck::BitBtn3Click()
{
    if (Edit3->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe o arquivo a ser restaurado!"_s);
        Edit3->setFocus();
        return;
    }
    if (MensagemSimNaoPadraoNao(u"Os dados atuais do banco serão substituídos pelos da cópia e o programa será "
                                "encerrado. Confirma a restauração?"_s) != 1)
        return;
    iniciar(Trabalho::Restore, Edit3->text().trimmed());
}

void Tf_bck::iniciar(Trabalho trabalho, const QString &arquivo)
{
    // Read before anything changes: without parameters the method returns with the connection and
    // the buttons as they were.
    const std::optional<TVendrixDbConnectionInfo> parametros = ParametrosDaConexao(m_contexto);
    if (!parametros)
        return;
    const TVendrixDbConnectionInfo info = *parametros;
    m_trabalho = trabalho;
    if (trabalho == Trabalho::Restore)
        m_contexto.DM().Desconectar(); // the restore must find the database free
    m_contexto.DM().ExibirStatusProcessamento(
        {}, trabalho == Trabalho::Backup ? u"<< Processando Backup >>"_s : u">> Processando Restore <<"_s);
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(false);
    m_trabalhando = true;
    // The lambda captures copies and not this, so the worker touches no widget. An Error is caught
    // inside it and turned into text, because the result is a plain QString that terminar() reads
    // later.
    m_vigia.setFuture(QtConcurrent::run([info, trabalho, arquivo]() -> QString {
        try {
            Session s(info);
            CopiaDeSeguranca copia;
            if (trabalho == Trabalho::Backup)
                copia.Backup(s, arquivo);
            else
                copia.Restaurar(s, arquivo);
            return {};
        } catch (const Error &e) {
            return e.message();
        }
    }));
}

void Tf_bck::terminar()
{
    // Cleared ahead of the messages and of the return on failure, so that reject() works again and
    // the user can close the dialog after an error.
    m_trabalhando = false;
    m_contexto.DM().OcultarStatusProcessamento();
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);
    const QString erro = m_vigia.result();
    if (!erro.isEmpty()) {
        MensagemOK(erro);
        return;
    }
    if (m_trabalho == Trabalho::Backup) {
        MensagemOK(u"\nBackup concluído com sucesso!"_s);
        accept();
        return;
    }
    MensagemOK(u"\nRestore concluído com sucesso!"_s);
    accept();
    // Comes after accept(), so the dialog is already closed when the program is told to end.
    m_encerrar();
}

} // namespace vx::registers
