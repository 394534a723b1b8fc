#include "app/Aplicacao.h"

#include "app/EstiloDoPrograma.h"
#include "app/FontesAntecipadas.h"
#include "app/InstanciaUnica.h"
#include "app/TExceptionHandler.h"
#include "app/TF_Menu.h"
#include "app/VendrixApplication.h"
#include "boleto/forms/TelaDeImpressaoPadrao.h"
#include "core/shell/ConexaoAntecipada.h"
#include "core/util/VendrixHome.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/ui/ThreadDaTela.h"
#include "core/ui/TextosPadraoEmPortugues.h"
#include "fiscal/nfe/forms/SaidaDANFePadrao.h"
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"
#include "fiscal/nfse/providers/TodosOsProvedores.h"

#include <QApplication>
#include <QIcon>
#include <QScopeGuard>
#include <QStyle>
#include <QThreadPool>

namespace vx::app::Aplicacao {

bool VerificarInstanciaUnica(InstanciaUnica &instancia)
{
    if (instancia.adquirir())
        return true;
    DialogRequest aviso = pedidoSimples(DialogRequest::Kind::Informacao, QStringLiteral("O aplicativo já está em execução."),
                                        QStringLiteral("Aviso"));
    DialogService::current().ask(aviso);
    return false;
}

int Executar(int argc, char **argv)
{
    // OpenSSL is not started here: the program opens libcrypto when a feature
    // first needs it, and starts it then (ManterOpenSslAteOFimDoProcesso), so
    // that a worker still ending its TLS state as the program leaves finds it
    // whole.
    // The font configuration is read on a thread of its own while the start
    // goes on (the first text measured waits for it).
    FontesAntecipadas fontes;
    // The names the settings and the lock's owner text use, given before the
    // application object exists (they are the application's from then on).
    QApplication::setOrganizationName(QStringLiteral("Vendrix"));
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    // Before anything is written to the home: the log, the lock, the database.
    VendrixHome::ProtegerArquivos();
    // One running copy per home. The lock is taken before the application
    // object so that the login's connection to the embedded database (its
    // schema read on a thread of its own) starts while the application is
    // built; another copy running opens nothing and is told so below, once
    // there is an application to tell it with.
    InstanciaUnica instancia;
    std::unique_ptr<shell::ConexaoAntecipada> conexao =
        instancia.adquirir() ? shell::ConexaoAntecipada::IniciarAntesDaAplicacao() : nullptr;
    VendrixApplication app(argc, argv);
    fontes.AplicacaoCriada();
    if (conexao)
        conexao->AplicacaoCriada();
    // A connection never handed over goes while the application still stands.
    const auto fimDaConexao = qScopeGuard([&] { conexao.reset(); });
    const auto esperaDasFontes = qScopeGuard([&] { fontes.Encerrar(); });
    TExceptionHandler excecoes;
#ifndef NDEBUG
    // A developer's build stops where a worker makes a widget.
    const GuardaDaThreadDaTela guardaDaTela;
#endif
    // The rules show their boxes, DANFEs and boletos through these services.
    WidgetDialogService::install();
    nfe::TSaidaDANFePadrao::Instalar();
    boleto::TelaDeImpressaoPadrao::Instalar();
    // Every city system's provider class.
    nfse::RegistrarTodosOsProvedores();
    // The city systems' provider definitions the NFS-e sends need.
    nfse::DefinicoesDosProvedores::Instalar();

    if (!VerificarInstanciaUnica(instancia))
        return 0;

    TStyles::instalarFontes();
    InstalarTextosPadraoEmPortugues();
    // Before the first widget: the menu bar's arrow is read without asking
    // the image plugins.
    QApplication::setStyle(new EstiloDoPrograma(QApplication::style()->name()));
    QApplication::setApplicationDisplayName(QStringLiteral("Vendrix"));
    TF_Menu::Opcoes opcoes;
    opcoes.conexaoAntecipada = conexao.get();
    opcoes.antesDoPrimeiroTexto = [&fontes] { fontes.AguardarConfiguracao(); };
    TF_Menu menu(opcoes);
    if (!menu.windowIcon().isNull())
        QApplication::setWindowIcon(menu.windowIcon());
    menu.show();
    if (!menu.FormShow()) {
        menu.close();
        return 0;
    }
    const int codigo = app.exec();
    // Work a screen left running in the background (a mail run, a send to a
    // city) ends while the screens, the connection and the TLS state it uses
    // still exist, instead of being cut by their destruction.
    QThreadPool::globalInstance()->waitForDone();
    return codigo;
}

} // namespace vx::app::Aplicacao
