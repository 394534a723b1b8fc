#include "installer/setup/InstalacaoSemJanela.h"

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>
#include <QSettings>

namespace vx::installer {

CamposDaInstalacao LerCamposDoArquivo(const QString &arquivo, QTextStream &segredos)
{
    if (!QFileInfo(arquivo).isReadable())
        throw Error(QStringLiteral("Arquivo de instalacao nao encontrado: %1").arg(arquivo));
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw Error(QStringLiteral("Arquivo de instalacao ilegivel: %1").arg(arquivo));
    ini.beginGroup(QStringLiteral("Instalacao"));
    const auto v = [&ini](const char *chave) { return ini.value(QLatin1String(chave)).toString(); };
    const QString banco = v("Banco").trimmed();
    if (!banco.isEmpty() && banco.compare(u"SQLite", Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("O modo sem janela instala somente o banco SQLite neste computador."));

    CamposDaInstalacao c;
    c.cnpj = v("CNPJ");
    c.ie = v("IE");
    c.razaoSocial = v("RazaoSocial");
    c.nomeFantasia = v("NomeFantasia");
    c.nomeComercial = v("NomeComercial");
    c.regimeFiscal = v("RegimeFiscal");
    c.endereco = v("Endereco");
    c.numero = v("Numero");
    c.complemento = v("Complemento");
    c.cep = v("CEP");
    c.bairro = v("Bairro");
    c.cidade = v("Cidade");
    c.estado = v("Estado");
    c.contato = v("Contato");
    c.dddWhatsapp = v("Whatsapp");
    c.email = v("Email");
    c.certificado = v("Certificado");
    c.serieNfe = v("SerieNFe");
    c.idCsc = v("IdCSC");
    c.ultimaNfc = v("UltimaNFC");
    c.serieNfc = v("SerieNFC");
    c.ultimaNfe = v("UltimaNFe");
    c.senha = segredos.readLine();
    c.confirmacao = segredos.readLine();
    c.tokenCsc = segredos.readLine();
    return c;
}

void InstalarNoBancoEmbutido(const CamposDaInstalacao &campos, const Clock &clock)
{
    const shell::PrimeiroAcesso dados = PrepararDadosInstalacao(campos);
    GarantirBancoEmbutido();
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
    Session session;
    ConfiguraFDConnection(info, &session);
    session.open();
    // A database left by an earlier installation is brought forward, never
    // recreated.
    AtualizarEstruturaDoBanco(session);
    shell::InstalacaoInicial::Instalar(session, dados, clock);
    session.close();
}

int ExecutarSemJanela(const QString &arquivo, QTextStream &segredos, QTextStream &saida, QTextStream &erros)
{
    try {
        InstalarNoBancoEmbutido(LerCamposDoArquivo(arquivo, segredos), SystemClock::instance());
    } catch (const Error &e) {
        erros << QStringLiteral("Falha durante a instalacao: ") << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        erros << QStringLiteral("Falha durante a instalacao: ") << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    saida << QStringLiteral("Instalação concluída com sucesso.") << Qt::endl;
    return 0;
}

} // namespace vx::installer
