#pragma once

#include "core/migration/TAtualizacaoDoBanco.h"

#include <QString>

namespace vx {

class Session;

struct ResultadoDaAtualizacao
{
    bool criado = false;        // the database was empty and got the baseline
    QString versaoInicial;      // as the engine read it
    bool houveFalha = false;    // a failure was recorded (see arquivoDeLog)
    bool interrompida = false;  // a fatal failure ended the run
    QString arquivoDeLog;
};

// Brings the application database on the connection to the program's
// schema, on the first connect after a login. An empty database (a new
// "vendrix.db", or an empty PostgreSQL schema the login owns) is created
// from the baseline and stamped with the program's version; any other runs
// the version blocks from its stored version. A database that holds tables
// but no T_CONFIG belongs to another program and is left untouched.
// Throws vx::Error when the database cannot be created or belongs to another
// program; the main data module's connect handler (TDM) prefixes its
// "Falha ao atualizar a estrutura do banco de dados: ".
ResultadoDaAtualizacao AtualizarEstruturaDoBanco(Session &session, OpcoesDaAtualizacao opcoes = {});

} // namespace vx
