#pragma once

// The authority's registration of an event, read alike from an event's own
// reply and from a distributed procEvento. Not part of the public interface.

#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/dfe/xml/CamposPorNome.h"

namespace vx::dfe {

// Every field of the registration but the event's type and key, which each
// reader takes by its own document model.
inline void LerRegistroDoEvento(campos::No inf, TRegistroDoEvento &a)
{
    using namespace Qt::StringLiterals;
    using namespace campos;
    a.Id = inf->Attribute(u"Id"_s).trimmed();
    a.tpAmb = ambiente(inf);
    a.verAplic = texto(inf, u"verAplic"_s);
    a.cOrgao = inteiro(inf, u"cOrgao"_s);
    a.cStat = inteiro(inf, u"cStat"_s);
    a.xMotivo = texto(inf, u"xMotivo"_s);
    a.xEvento = texto(inf, u"xEvento"_s);
    a.nSeqEvento = inteiro(inf, u"nSeqEvento"_s);
    // The recipient is named by its CNPJ or, for a person, its CPF.
    a.CNPJDest = texto(inf, u"CNPJDest"_s);
    if (a.CNPJDest.isEmpty())
        a.CNPJDest = texto(inf, u"CPFDest"_s);
    a.emailDest = texto(inf, u"emailDest"_s);
    a.cOrgaoAutor = inteiro(inf, u"cOrgaoAutor"_s);
    a.dhRegEvento = dataHora(inf, u"dhRegEvento"_s);
    a.nProt = texto(inf, u"nProt"_s);
}

} // namespace vx::dfe
