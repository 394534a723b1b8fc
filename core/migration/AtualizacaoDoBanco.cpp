#include "core/migration/AtualizacaoDoBanco.h"

#include "core/procedures/DatabaseObjects.h"

#include "core/db/Session.h"
#include "core/migration/BlocosDaAtualizacao.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/TLog.h"

namespace vx {

ResultadoDaAtualizacao AtualizarEstruturaDoBanco(Session &session, OpcoesDaAtualizacao opcoes)
{
    ResultadoDaAtualizacao r;
    if (opcoes.versaoDoPrograma.trimmed().isEmpty())
        opcoes.versaoDoPrograma = SchemaVersion::VersaoDoExecutavel();
    session.open();
    if (EsquemaBase::bancoVazio(session)) {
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
    r.interrompida = engine.interrompida();
    r.arquivoDeLog = engine.arquivoDeLog();
    // The stock and balance triggers, unique keys and functions that the
    // sale services rely on: every database the program works on has them.
    if (!r.interrompida)
        procedures::InstalarObjetosDosProcedimentos(session);
    return r;
}

} // namespace vx
