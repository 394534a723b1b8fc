#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QString>

namespace vx::nfse::grupos {

// What the field tables of the ABRASF 1.0 and 2.0x layouts say the same way:
// when a group of the note is written at all, and how a number of a reply is
// read (an empty or bad one reads as zero, as the cities send them).

inline Decimal LerDecimal(const QString &v) { return Decimal::parse(v.trimmed()).value_or(Decimal()); }

inline int LerInteiro(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

inline bool TemRpsSubstituido(const TNFSe &n) { return !n.RpsSubstituido.Numero.trimmed().isEmpty(); }

inline bool TemTomador(const TNFSe &n)
{
    const TDadosTomador &t = n.Tomador;
    return !(t.IdentificacaoTomador.CpfCnpj.trimmed().isEmpty() && t.RazaoSocial.trimmed().isEmpty()
             && t.Endereco.Endereco.trimmed().isEmpty() && t.Contato.Telefone.trimmed().isEmpty()
             && t.Contato.Email.trimmed().isEmpty());
}

inline bool TemIdentificacaoDoTomador(const TNFSe &n)
{
    return !n.Tomador.IdentificacaoTomador.CpfCnpj.trimmed().isEmpty()
           || !n.Tomador.IdentificacaoTomador.InscricaoMunicipal.trimmed().isEmpty();
}

inline bool TemEnderecoDoTomador(const TNFSe &n)
{
    const TEndereco &e = n.Tomador.Endereco;
    return !(e.Endereco.trimmed().isEmpty() && e.Numero.trimmed().isEmpty() && e.Bairro.trimmed().isEmpty()
             && e.CodigoMunicipio.trimmed().isEmpty() && e.UF.trimmed().isEmpty() && e.CEP.trimmed().isEmpty());
}

inline bool TemContatoDoTomador(const TNFSe &n)
{
    return !n.Tomador.Contato.Telefone.trimmed().isEmpty() || !n.Tomador.Contato.Email.trimmed().isEmpty();
}

inline bool TemIntermediario(const TNFSe &n)
{
    return !n.Intermediario.RazaoSocial.trimmed().isEmpty() || !n.Intermediario.Identificacao.CpfCnpj.trimmed().isEmpty();
}

} // namespace vx::nfse::grupos
