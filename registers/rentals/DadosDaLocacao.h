#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"
#include "registers/rentals/PropriedadesDaLocacao.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace vx::registers::rentals {

// One party of a contract as its panel shows it (all texts trimmed).
struct ParteDoContrato
{
    int codigo = 0;
    QString nome, telefone, endereco, numero, complemento, bairro, cidade, uf, pais, cep, email;
    bool achada() const { return !nome.isEmpty(); }
};

// The customer (T_CLI) who rents, or the guarantor.
ParteDoContrato LerCliente(Session &session, int cdcli);
// The owner of a property: the supplier with that code; a negative code
// names the company itself.
ParteDoContrato LerDono(Session &session, int cdfor, int cdemp);

// A property of any kind with what the contract screen shows of it: the
// common columns, and each kind's own columns by name ("TIPO", "PLACA", …).
struct PropriedadeDaLocacao
{
    TipoDePropriedade tipo = TipoDePropriedade::Imovel;
    int codigo = 0;
    QString descricao, obs;
    int dono = 0; // CDFOR, or PROPRIETARIO of real estate
    Currency prcdia, prcmes, prccaucao;
    QMap<QString, QVariant> colunas;
    bool achada() const { return codigo > 0; }
};
PropriedadeDaLocacao LerPropriedade(Session &session, TipoDePropriedade tipo, int codigo);

// The four photos of a property in slot order; loading stops at the first
// one that is missing (the slots before it keep theirs).
QList<QByteArray> FotosDaPropriedade(Session &session, TipoDePropriedade tipo, int codigo);

// The attendant's name, empty when there is none.
QString NomeDoAtendente(Session &session, int cdven);
// The attendant's password against the stored salted hash, through the
// program's attempt brake (raises vx::Error while the attendant must wait).
bool SenhaDoAtendente(Session &session, ControleDeTentativas &tentativas, int cdven, const QString &senha);

} // namespace vx::registers::rentals
