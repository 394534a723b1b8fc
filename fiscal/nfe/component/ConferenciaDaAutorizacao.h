#pragma once

#include <QString>

namespace vx::nfe {

class TVIVoNFe;

// What the authority says of a received NF-e before it enters the stock.
// The file's own protocol proves nothing when it is unsigned: its issuer
// can sign a changed document again and write the new digest into it. The
// authority's register of the key can only be the document it authorised.
struct ConferenciaDaAutorizacao
{
    enum class Situacao {
        Confere,     // authorised (100, 150) with this document's digest
        Recusada,    // another document, cancelled, denied or unknown there
        SemResposta, // the authority could not be reached or answered nothing usable
    };
    Situacao situacao = Situacao::SemResposta;
    QString mensagem; // what the clerk reads, in Portuguese

    bool permiteEntrada() const { return situacao != Situacao::Recusada; }
};

// Consults `chave` through the component as configured (certificate,
// state, environment) and sets the digest the authority registered against
// `digVal`, the document's own.
ConferenciaDaAutorizacao ConferirAutorizacao(TVIVoNFe &componente, const QString &chave, const QString &digVal);

} // namespace vx::nfe
