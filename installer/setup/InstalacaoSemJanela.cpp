/*
 * Runs the installation without a window: the answers come from an INI file, the secrets from a
 * separate stream, and progress and errors go to two output streams. ExecutarSemJanela has
 * LerPedidoDoArquivo fill the request, moves it into an Instalacao and hands its steps to
 * ExecucaoDasEtapas. The secrets are read by position, so the order of the readLine calls is part
 * of the input format.
 */
#include "installer/setup/InstalacaoSemJanela.h"

#include "installer/setup/ValidacaoDaTela.h"

#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QFileInfo>
#include <QSettings>

namespace vx::installer {

PedidoDeInstalacao LerPedidoDoArquivo(const QString &arquivo, QTextStream &segredos)
{
    // QSettings reports no error for a missing file and would just give empty values, so
    // readability is tested first.
    if (!QFileInfo(arquivo).isReadable())
        throw Error(QStringLiteral("Arquivo de instalação não encontrado: %1").arg(arquivo));
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw Error(QStringLiteral("Arquivo de instalação ilegível: %1").arg(arquivo));
    ini.beginGroup(QStringLiteral("Instalacao"));
    // An absent key reads as an empty string. The lambda depends on the group opened above staying
    // open.
    const auto v = [&ini](const char *chave) { return ini.value(QLatin1String(chave)).toString(); };

    PedidoDeInstalacao p;
    const QString banco = v("Banco").trimmed();
    // Case does not matter. An empty value or SQLite leaves the type at the default of
    // BancoEscolhido, and any other word throws.
    if (banco.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
        p.banco.tipo = TipoDeBanco::PostgreSQL;
    else if (!banco.isEmpty() && banco.compare(u"SQLite", Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("Banco desconhecido: %1. Use SQLite ou PostgreSQL.").arg(banco));

    CamposDaInstalacao &c = p.campos;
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
    c.raizesIcpBrasil = v("RaizesICPBrasil");
    // Past the end of the stream readLine gives an empty string, so too few lines show up as empty
    // secrets, not as an error here.
    c.senha = segredos.readLine();
    c.confirmacao = segredos.readLine();
    c.tokenCsc = segredos.readLine();

    if (p.banco.tipo == TipoDeBanco::PostgreSQL) {
        ServidorPostgres &s = p.banco.postgres;
        // A blank or missing key keeps the default already held in the struct: with Porta empty,
        // s.porta stays as it was.
        const auto ou = [&v](const char *chave, const QString &padrao) {
            const QString t = v(chave).trimmed();
            return t.isEmpty() ? padrao : t;
        };
        s.servidor = ou("Servidor", s.servidor);
        s.porta = ou("Porta", s.porta);
        s.banco = ou("NomeDoBanco", s.banco);
        s.administrador = ou("Administrador", s.administrador);
        s.papel = ou("Usuario", s.papel);
        s.senhaDoAdministrador = segredos.readLine();
        s.senhaDoPapel = segredos.readLine();
        if (s.senhaDoPapel.isEmpty())
            s.senhaDoPapel = GerarSenhaDoPapel();
    }
    return p;
}

int ExecutarSemJanela(const QString &arquivo, QTextStream &segredos, QTextStream &saida, QTextStream &erros)
{
    try {
        PedidoDeInstalacao pedido = LerPedidoDoArquivo(arquivo, segredos);
        Instalacao instalacao(std::move(pedido.campos), std::move(pedido.banco), SystemClock::instance());
        ExecucaoDasEtapas execucao;
        execucao.aoIniciarEtapa = [&saida](int n, int total, const QString &legenda) {
            saida << TextoDaEtapa(n, total, legenda) << Qt::endl;
        };
        const ExecucaoDasEtapas::Resultado r = execucao.executar(instalacao.etapas(false));
        // A step can fail by its result or by throwing an Error; both ways end with the same
        // prefix and exit code 1.
        if (!r.concluida) {
            erros << QStringLiteral("Falha durante a instalação: ") << r.mensagem << Qt::endl;
            return 1;
        }
        // Warnings change only the wording; the exit code stays 0. They are read after the run and
        // printed ahead of the notes.
        saida << (instalacao.avisos().isEmpty() ? QStringLiteral("Instalação concluída com sucesso.")
                                                : QStringLiteral("Instalação concluída."))
              << Qt::endl;
        for (const QString &t : instalacao.avisos() + instalacao.notas())
            saida << t << Qt::endl;
    } catch (const Error &e) {
        erros << QStringLiteral("Falha durante a instalação: ") << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace vx::installer
