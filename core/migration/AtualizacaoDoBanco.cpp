#include "core/migration/AtualizacaoDoBanco.h"

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/migration/BlocosDaAtualizacao.h"
#include "core/migration/ConferenciaDoEsquema.h"
#include "core/migration/DadosIniciais.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/MarcaDoEsquema.h"
#include "core/migration/ModeloDoBanco.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/TLog.h"

#include <QDir>
#include <QFileInfo>

namespace vx {

ResultadoDaAtualizacao AtualizarEstruturaDoBanco(Session &session, OpcoesDaAtualizacao opcoes,
                                                 const ConferenciaDoEsquema *conferida)
{
    ResultadoDaAtualizacao r;
    if (opcoes.versaoDoPrograma.trimmed().isEmpty())
        opcoes.versaoDoPrograma = SchemaVersion::VersaoDoExecutavel();
    session.open();
    // A look taken ahead on this very connection found nothing to do and
    // nothing has been committed to the database since: the same run, its
    // messages and log lines, without reading again what the look read.
    const bool emDia = conferida && conferida->nadaAFazer() && conferida->valeAinda(session, opcoes.versaoDoPrograma);
    if (emDia) {
        opcoes.versaoJaLida = conferida->versaoLida();
    } else if (EsquemaBase::bancoVazio(session)) {
        EsquemaBase::criar(session, opcoes.versaoDoPrograma);
        r.criado = true;
        TLog::Logar(QStringLiteral("TDM"), QStringLiteral("Banco de dados criado na versao ") + opcoes.versaoDoPrograma + u'.',
                    true, 0);
    } else if (!EsquemaBase::tabelaExiste(session, QStringLiteral("T_CONFIG"))) {
        throw Error(QStringLiteral("O banco de dados informado já contém tabelas de outro programa. Informe um banco "
                                   "de dados vazio ou um banco do Vendrix."));
    }
    TAtualizacaoDoBanco engine(session, BlocosDaAtualizacao(), opcoes);
    engine.atualizabanco();
    r.versaoInicial = engine.versaoInicial();
    r.houveFalha = engine.houveFalha();
    r.arquivoDeLog = engine.arquivoDeLog();
    if (engine.interrompida())
        throw Error(QStringLiteral("a atualização parou na versão %1; veja %2")
                        .arg(engine.ultimaVersaoValidada(), engine.arquivoDeLog()));
    // The mark matched, and neither the starter chart's types nor the
    // search's statistics had a row to mend.
    if (emDia && !r.houveFalha && r.versaoInicial == opcoes.versaoDoPrograma.trimmed())
        return r;
    Transaction tx(session);
    ContextoDireto ctx(session);
    // The baseline has the indexes and objects already. A database that
    // ran no block, whose mark says this program checked it and nothing
    // changed its schema since, would get nothing from the check: it is
    // skipped, and the start writes nothing. What rows alone can spoil is
    // still looked at: the starter chart's types, the search's statistics,
    // the products' search order.
    const bool completa = !r.criado
        && (r.versaoInicial != opcoes.versaoDoPrograma.trimmed() || !MarcaDoEsquema::Confere(session, opcoes.versaoDoPrograma)
            || TrigramasDosProdutosARefazer(session));
    if (completa)
        EsquemaBase::garantirIndicesEObjetos(ctx);
    else if (!r.criado)
        DadosIniciais::TiposDoPlanoDeContasInicial(ctx);
    if (!r.criado)
        CorrigirEstatisticasDasBuscas(session);
    r.avisos = ctx.Avisos();
    // Warnings (a key whose rows repeat) and failures are looked at again
    // at the next connect.
    if (r.criado || completa) {
        if (r.avisos.isEmpty() && !r.houveFalha)
            MarcaDoEsquema::Gravar(session, opcoes.versaoDoPrograma);
        else
            MarcaDoEsquema::Apagar(session);
    }
    tx.commit();
    return r;
}

bool GarantirBancoEmbutido()
{
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
    TVendrixDbDriver driver = DriverDoTexto(c.Driver);
    if (c.Driver.trimmed().isEmpty())
        driver = DriverPadraoDaConfiguracao(c.Servidor, c.Banco);
    if (driver != tddSQLite || c.Banco.trimmed().isEmpty())
        return false;
    const QFileInfo arquivo(c.Banco);
    if (arquivo.exists() && arquivo.size() > 0)
        return false;

    QDir().mkpath(arquivo.absolutePath());
    if (ModeloDoBanco::Copiar(ModeloDoBanco::Arquivo(), c.Banco)) {
        TLog::Logar(QStringLiteral("Vendrix"),
                    QStringLiteral("Banco de dados criado em %1 na versão %2, do modelo do programa.")
                        .arg(QDir::toNativeSeparators(c.Banco), SchemaVersion::VersaoDoExecutavel()));
        return true;
    }
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = c.Banco;
    Session session;
    ConfiguraFDConnection(info, &session);
    session.open();
    if (!EsquemaBase::bancoVazio(session))
        return false;
    try {
        AtualizarEstruturaDoBanco(session);
    } catch (...) {
        session.close();
        QFile::remove(c.Banco);
        throw;
    }
    TLog::Logar(QStringLiteral("Vendrix"),
                QStringLiteral("Banco de dados criado em %1 na versão %2.")
                    .arg(QDir::toNativeSeparators(c.Banco), SchemaVersion::VersaoDoExecutavel()));
    return true;
}

} // namespace vx
