/*
 * Produces the own number, free field, file name and 400 records of BS2, with the layout version
 * of the bank's row deciding several codes. MontarCampoNossoNumero is the common source of the
 * printed number, which the free field and the detail both carry. GerarRegistroTransacao400 writes
 * one detail for a title and a second record with e-mail and invoice key for wallet 41. Some
 * places in the detail change meaning with the version, so their values are chosen in the code
 * before the table lays them out.
 */
#include "boleto/banks/Bs2.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Rounds before converting to an integer, because 1.15 * 100 is slightly under 115 in binary and
// would be cut to 114. In four positions 2.0 gives "0200". A value wider than the place is not
// shortened here.
QString centavos(double valor, int largura)
{
    return QString::number(qint64(std::nearbyint(valor * 100))).rightJustified(largura, u'0');
}

} // namespace

QString Bs2::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.CalculoPadrao();
    m.Documento = t.NossoNumero();
    m.Calcular();
    // Remainders 0 and 1 have no single digit under 11 minus the remainder, so they get a fixed
    // one: "1" in layouts before 6 and "0" from 6 on. Remainder 4 gives "7".
    if (m.ModuloFinal <= 1)
        return perfil().LayoutVersaoArquivo < 6 ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(11 - m.ModuloFinal);
}

// The first character of the own number is left out and the next ten are used, yet the digit is
// calculated over the whole number: "01234567890" prints as "1234567890" and its digit.
QString Bs2::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero().mid(1, 10) + CalcularDigitoVerificador(t);
}

// Extends the general values instead of replacing them, so the bank's table can read both.
Valores Bs2::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    v.insert(QStringLiteral("nosso_impresso"), MontarCampoNossoNumero(t));
    return v;
}

// The first file of 5 March 2024 ends in "BS2_REM_05032024_01.rem". The number is padded to two
// digits but not limited to them.
QString Bs2::NomeDaRemessaDoDia(const QString &pasta, int n) const
{
    return pasta + QStringLiteral("/BS2_REM_") + componente().relogio().today().toString(QStringLiteral("ddMMyyyy")) + u'_'
           + QString::number(n).rightJustified(2, u'0') + QStringLiteral(".rem");
}

void Bs2::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    Valores v = valoresDoHeader400(numeroRemessa, r);
    v.insert(QStringLiteral("cnpj_cedente"), digitos(cedente().CNPJCPF()));
    v.insert(QStringLiteral("densidade"), perfil().DensidadeGravacao);
    v.insert(QStringLiteral("versao_arquivo"), perfil().LayoutVersaoArquivo);
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Bs2::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const int versao = perfil().LayoutVersaoArquivo;

    // "0" means no guarantor and is decided by the document alone. With a document, the kind of
    // person must be known; the check comes before any record is added, so a refused title leaves
    // none behind.
    QString tipoAvalista = QStringLiteral("0");
    if (!a.CNPJCPF.isEmpty()) {
        if (a.pessoa != Pessoa::pFisica && a.pessoa != Pessoa::pJuridica)
            throw Error(QStringLiteral("O avalista do %1 não é pessoa física nem jurídica (Pessoa do avalista); o "
                                       "Banco BS2 não tem código para esse tipo.")
                            .arg(t.identificacao()));
        tipoAvalista = a.pessoa == Pessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2");
    }
    const QString especie = maiusculasAscii(t.EspecieDoc);
    // Eight positions, zeros when there is no limit. Up to version 1 it is followed by five zeros
    // and so fills the same 13 positions that the rebate in cents takes in later versions.
    const QString limite = t.DataLimitePagto.isValid() ? t.DataLimitePagto.toString(QStringLiteral("ddMMyyyy")) : QString(8, u'0');
    Valores v = valoresDoTitulo(t);
    // The fine goes either as an amount or as a percentage, and the other place gets zeros: a
    // fixed 10.50 gives "000000001050" with code "1", and 2 percent gives "0200" with code "2". Up
    // to version 1 the fine is also repeated in eleven positions, which later versions leave
    // blank.
    v.insert({
        {QStringLiteral("tipo_avalista"), tipoAvalista},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_impresso"), MontarCampoNossoNumero(t)},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("codigo_multa"), t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("valor_multa"), t.MultaValorFixo ? centavos(t.PercentualMulta, 12) : QString(12, u'0')},
        {QStringLiteral("percentual_multa"), t.MultaValorFixo ? QStringLiteral("0000") : centavos(t.PercentualMulta, 4)},
        {QStringLiteral("carteira"), t.Carteira().trimmed()},
        {QStringLiteral("codigo_emissao"), versao <= 1 ? QStringLiteral("0")
                                           : c.responEmissao == ResponEmissao::tbCliEmite ? QStringLiteral("N")
                                                                                          : QStringLiteral("M")},
        {QStringLiteral("especie"), especie == u"DM" ? QStringLiteral("0") : especie == u"DS" ? QStringLiteral("6") : QStringLiteral("9")},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.ValorDesconto > Currency() ? t.DataDesconto : QDate()},
        {QStringLiteral("multa_ou_brancos"), versao > 1 ? QString() : centavos(t.PercentualMulta, 11)},
        {QStringLiteral("limite_ou_abatimento"), versao > 1 ? centavos(t.ValorAbatimento.toDouble(), 13) : limite + QStringLiteral("00000")},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica     ? QStringLiteral("01")
                                                  : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02")
                                                                                  : QStringLiteral("99")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), semAcentos(s.NomeSacado)},
        {QStringLiteral("logradouro_sacado"), semAcentos(s.Logradouro)},
        {QStringLiteral("bairro_sacado"), semAcentos(s.Bairro)},
        {QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t)},
        {QStringLiteral("cidade_sacado"), semAcentos(s.Cidade)},
        {QStringLiteral("uf_sacado"), semAcentos(s.UF)},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // The detail has to be added before this record is built, as its sequence is asked for again
    // here.
    if (t.Carteira().trimmed() == u"41")
        r.adicionarDetalhe(r.montar(QStringLiteral("email"),
                                    {{QStringLiteral("email"), s.Email},
                                     {QStringLiteral("chave_nfe"), chaveDaPrimeiraNota(t)},
                                     {QStringLiteral("sequencia"), r.proximaSequencia()}},
                                    &t),
                           t);
}

} // namespace vx::boleto
