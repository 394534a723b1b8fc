#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

void TVIVoNFSeProviderISSCampinas::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSCampinas>(u"TVIVoNFSeProviderISSCampinas"_s);
}

QString TVIVoNFSeProviderISSCampinas::TextoDaAssinaturaNota(const TNFSe &n) const
{
    // ISSDSF's pieces, with the RPS's taxation kind as the fifth and the
    // kind of the taker's number before it as the eleventh.
    const QString dsf = TVIVoNFSeProviderISSDSF::TextoDaAssinaturaNota(n);
    QString tipo = TipoTributacaoRPSToStr(n.TipoTributacaoRPS);
    tipo = tipo.size() >= 2 ? tipo.left(2) : tipo + QString(2 - tipo.size(), u' ');
    const QString digitos = vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj);
    const QChar kind = digitos.size() == 11 ? u'1' : digitos.size() == 14 ? u'2' : u'3';
    // Pieces 1 to 4 take 36 characters; the fifth is the next two; the
    // eleventh is the last fourteen.
    return dsf.left(36) + tipo + dsf.mid(38, dsf.size() - 38 - 14) + kind + dsf.right(14);
}

bool TVIVoNFSeProviderISSCampinas::TransacaoDoLote() const { return NotasOuFalha().Transacao; }

} // namespace vx::nfse
