#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"

#include <QString>

namespace vx::dfe {

// The request of the national DF-e distribution: who asks (CNPJ or CPF),
// and one of a single NSU, a single access key, or everything after the
// last NSU received.
class TDistDFeInt
{
public:
    // `atributoNamespace` is written as it stands in the distDFeInt start
    // tag; `grupo` (when not empty) wraps the whole request; the key query
    // is `elementoConsulta` holding `elementoChave`.
    TDistDFeInt(const QString &versao, const QString &atributoNamespace, const QString &grupo,
                const QString &elementoConsulta, const QString &elementoChave, bool gerarcUFAutor);

    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    // IBGE code of the author's state; 0 or less is not sent.
    int cUFAutor = 0;
    // Normalised by GerarXML: letters and digits only, padded to 11 (CPF)
    // or to 14 (CNPJ).
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString Chave;

    QString GerarXML();

    // The NSU as the request writes it: the whole number in 15 digits (a
    // text that is no number counts as 0).
    static QString NSUComQuinzeDigitos(const QString &nsu);

private:
    QString m_versao, m_namespace, m_grupo, m_consulta, m_chave;
    bool m_gerarcUFAutor;
};

} // namespace vx::dfe
