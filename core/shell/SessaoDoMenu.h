#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace vx {
class Session;
class TT_CONFIG;
class TT_EMP;
class TT_USERS;
}

namespace vx::shell {

// The session fields the login copies from the user, company and
// configuration rows for the other screens to read.
struct SessaoDoMenu
{
    // From the user.
    bool administrador = false;
    QString vendedor;
    QString senha;          // the salesperson's stored password (a hash)
    Currency descmaximo;
    QString setor;
    QString operador;
    QString usuario;        // the code typed at the login, upper case, as the status bar shows it
    QTime horatec;
    // From the login, as the status bar shows them.
    QString empresa;        // the company chosen, "001 - LOJA"
    QDate dataDeTrabalho;   // the day the session opened on
    QString terminal;       // the person logged on to the computer, else its name
    // From the configuration row.
    bool ReqVEndaSN = false;
    bool TabPorFpg = false;
    bool LibVenRem = false;
    Currency lmtdesc;
    int codcons = 0;
    QString replicaSN = QStringLiteral("N");
    // From the company.
    int TipoEmp = 0;
    bool petshop = false;
    bool RepreSN = false;
    bool PedCadOS = false;
    bool Empatacad = false;
    bool SemNFCe = false;
    QString CNPJ;
    QString ufemp;
    QString certificado;
    QString apelido;
    QString razao;
    QString fantasia;
    QString smtp;
    QString CaminhoNFE;
    QString CaminhoNFC;
    QString CaminhoNFS;
    QString ModeloNFC;
    QString IDCSC;
    int serie = 0;
    int serienfe = 0;
    int ibgeemplog = 0;
    int matriz = 0;
    int ibgematriz = 0;
    Currency jurosemp;
    Currency multaemp;
};

// The company type: the two-digit code at the start of TIPOEMP. Throws
// vx::Error when it is not a number.
int TipoDaEmpresa(const QString &tipoemp);

// The user part of the session (the first press of the login).
void AplicarDadosDoUsuario(Session &session, const TT_USERS &usuario, SessaoDoMenu &sessao);
// The company and configuration part (the second press); throws vx::Error
// on data that cannot be read (company type, series, no head office).
void CarregarDadosDaSessao(Session &session, const TT_EMP &empresa, const TT_CONFIG &config, SessaoDoMenu &sessao);

} // namespace vx::shell
