#include "fiscal/dfe/events/TabelaDeEventos.h"

#include <iterator>

namespace vx::dfe {

namespace {

using T = TVIVoTipoEvento;
using G = GrupoDoEvento;
using D = DestinoDoEvento;
using I = ImpressaoDoEvento;

// The rows of the types that have one, from codes/TiposDeEvento.inc (where a
// new event is one row), in the order of their members: the first row of a
// code is the one a reader takes.
constexpr TipoDeEvento kTipos[] = {
#define VX_EVENTO(membro, codigo, nome, descricao, titulo, versao, schema, grupo, arquivo, arquivoPelaChave,          \
                  mantemAcentos, doDestinatario, destino, impressao, impressaoSemCondicoes, tituloImpresso,          \
                  tituloDaCaixa, documentos)                                                                        \
    {T::membro, codigo, descricao, titulo, versao, schema, G::grupo, arquivo, arquivoPelaChave, mantemAcentos,      \
     doDestinatario, D::destino, I::impressao, impressaoSemCondicoes, tituloImpresso, tituloDaCaixa, documentos},
#define VX_EVENTO_SEM_LINHA(membro, codigo, nome)
#include "fiscal/dfe/codes/TiposDeEvento.inc"
#undef VX_EVENTO_SEM_LINHA
#undef VX_EVENTO
};

} // namespace

std::span<const TipoDeEvento> TabelaDeEventos::Linhas()
{
    return {std::begin(kTipos), std::end(kTipos)};
}

const TipoDeEvento *TabelaDeEventos::Do(TVIVoTipoEvento tipo)
{
    for (const TipoDeEvento &t : kTipos)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

const TipoDeEvento *TabelaDeEventos::DoCodigo(const QString &codigo, DocumentoDoEvento documento)
{
    for (const TipoDeEvento &t : kTipos)
        if ((t.documentos & documento) && QStringView(codigo).compare(QStringView(t.codigo), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

GrupoDoEvento TabelaDeEventos::Grupo(TVIVoTipoEvento tipo)
{
    const TipoDeEvento *t = Do(tipo);
    return t ? t->grupo : GrupoDoEvento::Nenhum;
}

} // namespace vx::dfe
