#pragma once

#include "core/migration/TAtualizacaoDoBanco.h"

#include <QString>
#include <QStringList>

namespace vx {

class ConferenciaDoEsquema;
class Session;

struct ResultadoDaAtualizacao
{
    bool criado = false;        // the database was empty and got the baseline
    QString versaoInicial;      // as the engine read it
    bool houveFalha = false;    // a failure was recorded (see arquivoDeLog)
    QString arquivoDeLog;
    // What the check left undone and the user should mend, in Portuguese
    // (a unique key not created because rows repeat it).
    QStringList avisos;
};

// The one route by which a database becomes the program's: the login's
// first connect (the main data module), the embedded first start, the tests
// and the benchmarks all go through it. An empty database (a new
// "vendrix.db", or an empty PostgreSQL schema the login owns) is created
// from the baseline and stamped with the program's version; any other runs
// the version blocks from its stored version and then gets again the
// indexes and the sale services' objects (EsquemaBase::garantirIndicesEObjetos),
// so a database made by an earlier program takes a sale too; that check is
// skipped when the database's mark (MarcaDoEsquema) says this program
// checked it and its schema has not changed since, so a start on a shop
// already at this version writes nothing to it. A database
// that holds tables but no T_CONFIG belongs to another program and is left
// untouched.
// Throws vx::Error when the database cannot be created, belongs to another
// program or when a fatal failure stopped the version blocks (the schema is
// then not what the services expect); the main data module's connect
// handler (TDM) prefixes its "Falha ao atualizar a estrutura do banco de
// dados: ".
// `conferida`, a look that only read (ConferenciaDoEsquema) taken on this
// same connection just before, spares the reads when it found nothing to do
// and still holds; what the check writes, logs and returns is the same.
ResultadoDaAtualizacao AtualizarEstruturaDoBanco(Session &session, OpcoesDaAtualizacao opcoes = {},
                                                 const ConferenciaDoEsquema *conferida = nullptr);

// The embedded database of the connection settings, created through the
// route when its file is missing or empty; a failed creation leaves no file
// behind. True when it was created now.
bool GarantirBancoEmbutido();

} // namespace vx
