/*
 * Turns a T_BCO account and its company into a configured Boleto, and holds the rules for reading
 * carrier codes, layouts and collection types. ConfigurarBoletoRemessa() finds the company from
 * the account, while ConfigurarBoletoImpressao() finds the account from its code; both then go
 * through ConfigurarBoleto(). That one makes its checks on the account before it writes to the
 * component, and deals with the folders last. Missing or unfit data is mostly reported by throwing
 * an Error whose text names the account or the field.
 */
#include "boleto/issue/ContaDeCobranca.h"

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Texts.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QDir>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {


// The account as the error messages name it: code and description, or the code alone when there is
// no description.
QString nomeDaConta(const TT_BCO &conta)
{
    const QString nome = conta.DEBAN().trimmed();
    return nome.isEmpty() ? conta.CDBAN().trimmed() : conta.CDBAN().trimmed() + u" - "_s + nome;
}

// "Diretório de Remessa não existe, favor verificar!" and the folder.
QString garantirPasta(const QString &relativa, const QString &mensagem)
{
    const QString pasta = VendrixHome::file(relativa);
    QDir().mkpath(pasta);
    // The folder itself is tested rather than mkpath()'s result, so a plain file standing at that
    // path is refused too.
    if (!QFileInfo(pasta).isDir())
        throw Error(mensagem + u"\r\n\r\n"_s + pasta);
    return pasta;
}

// With an empty `onde` every row comes back. The COD order makes the first match the same on each
// call, which ContaPorCodigo() relies on. The entities are copied out because `lista` ends with
// this function.
std::vector<TT_BCO> contas(Session &session, const QString &onde, const QString &parametro, const QVariant &valor)
{
    orm::TSimpleDAO<TT_BCO> dao(orm::TSimpleQuery::New(session));
    orm::TEntityList<TT_BCO> lista;
    auto sql = dao.SQL();
    if (!onde.isEmpty())
        sql.Where(onde).Param(parametro, valor);
    sql.OrderBy(u"COD"_s).End().Find(lista);
    std::vector<TT_BCO> out;
    for (auto &c : lista)
        out.push_back(*c);
    return out;
}

} // namespace

std::optional<int> NumeroDoBanco(const QString &cdban)
{
    const QString t = cdban.trimmed().left(3);
    if (t.isEmpty())
        return std::nullopt;
    // All of the first three characters must be ASCII digits: "237-5" is 237, but "12A" is no bank
    // at all, not 12. After this test toInt() has one to three digits and cannot fail.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toInt();
}

// Brings different spellings to one text: "1" and "0010" both give "001", which is what
// ConfigurarBoleto() compares with.
QString CodigoDoBanco(const QString &cdban)
{
    const std::optional<int> n = NumeroDoBanco(cdban);
    return n ? QString::number(*n).rightJustified(3, u'0') : QString();
}

int ObterTipoCobranca(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return -1;
    setupBoletoBanks();
    for (const PerfilDoBanco &p : tabelaDeBancos())
        if (p.tipoCobranca.compare(n, Qt::CaseInsensitive) == 0)
            return p.ordinal;
    // Ordinals start at 0, so callers test for a negative value and must not treat 0 as missing.
    return -1;
}

LayoutRemessa LayoutDaConta(const TT_BCO &conta)
{
    const QString l = conta.LAYOUT().trimmed();
    if (l.compare(u"CNAB 400"_s, Qt::CaseInsensitive) == 0)
        return LayoutRemessa::c400;
    if (l.isEmpty() || l.compare(u"CNAB 240"_s, Qt::CaseInsensitive) == 0)
        return LayoutRemessa::c240;
    throw Error(u"Layout de remessa \"%1\" desconhecido na conta %2: use CNAB 240 ou CNAB 400."_s.arg(l, nomeDaConta(conta)));
}

std::vector<TT_BCO> ContasDoBanco(Session &session, int numero)
{
    std::vector<TT_BCO> out;
    // An optional without a value never equals a number, which is how rows with other codes drop
    // out. Bank 237 collects "237" and "2370" alike, a match the query by exact code would not
    // make.
    for (TT_BCO &c : contas(session, {}, {}, {}))
        if (NumeroDoBanco(c.CDBAN()) == numero)
            out.push_back(c);
    return out;
}

TT_BCO ContaPorCodigo(Session &session, const QString &cdban)
{
    const QString codigo = cdban.trimmed();
    std::vector<TT_BCO> achadas = contas(session, u"TRIM(CDBAN) = :cdban"_s, u"cdban"_s, codigo);
    // An empty code is refused even when rows with a blank CDBAN were found, so a blank never
    // selects an account.
    if (codigo.isEmpty() || achadas.empty())
        throw Error(u"Banco %1 não encontrado no cadastro de bancos e portadores."_s.arg(codigo));
    return achadas.front();
}

TT_EMP EmpresaDaConta(Session &session, const TT_BCO &conta, const QString &cnpjPadrao)
{
    QString cnpj = SoNumeros(conta.CNPJConta());
    if (cnpj.isEmpty())
        cnpj = SoNumeros(cnpjPadrao);
    // With no CNPJ on either side the search is skipped; otherwise a company whose own CNPJ is
    // blank would match.
    if (!cnpj.isEmpty()) {
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(session));
        orm::TEntityList<TT_EMP> lista;
        // All companies are read and compared here because stored numbers may carry punctuation:
        // "12.345.678/0001-90" must equal "12345678000190". If two share a CNPJ, the lowest CDEMP
        // wins.
        dao.SQL().OrderBy(u"CDEMP"_s).End().Find(lista);
        for (auto &e : lista)
            if (SoNumeros(e->CNPJEMP()) == cnpj)
                return *e;
    }
    throw Error(u"Nenhuma empresa tem o CNPJ %1 da conta %2: informe o CNPJ da conta no cadastro de bancos."_s
                    .arg(cnpj.isEmpty() ? u"(vazio)"_s : cnpj, nomeDaConta(conta)));
}

QString PastaDeRemessa()
{
    return VendrixHome::file(u"BOLETO/REMESSA"_s);
}

QString PastaDePdf()
{
    return VendrixHome::file(u"BOLETO/PDF"_s);
}

bool GarantirPastasDaCobranca()
{
    bool todas = true;
    for (const QString &p : {u"BOLETO/REMESSA"_s, u"BOLETO/RETORNO"_s, u"BOLETO/BACKUP"_s})
        todas = QDir().mkpath(VendrixHome::file(p)) && todas;
    return todas;
}

void ConferirAgenciaEConta(const QString &agencia, int tamanhoAgencia, const QString &conta, int tamanhoConta,
                           const QString &nomeDoBanco, const QString &depois)
{
    // The agency is checked first, so when both numbers are wrong the message names the agency. An
    // empty reason means the number fits.
    for (const auto &[campo, valor, tamanho] : {std::tuple{u"A agência"_s, agencia, tamanhoAgencia},
                                                std::tuple{u"A conta"_s, conta, tamanhoConta}}) {
        const QString motivo = MotivoDoNumeroDaConta(campo, valor, tamanho, nomeDoBanco, true);
        if (!motivo.isEmpty())
            throw Error(motivo + u": "_s + depois);
    }
}

// Reads the sizes from the bank already chosen, so setTipoCobranca() must have run on `boleto`
// before.
void ConferirAgenciaEConta(const Boleto &boleto, const QString &agencia, const QString &conta)
{
    const PerfilDoBanco &p = boleto.banco().perfil();
    ConferirAgenciaEConta(agencia, p.TamanhoAgencia, conta, p.TamanhoConta, boleto.banco().Nome(),
                          u"corrija a conta de cobrança; nenhum boleto foi emitido."_s);
}

// Works in two stages: the code, layout, type, variation, agency and account are checked first,
// and only then is `boleto` written to. A new check on the account belongs above the first
// assignment, or a refusal would leave the component half changed.
void ConfigurarBoleto(Boleto &boleto, const TT_BCO &conta, const TT_EMP &empresa, int tipoCobranca)
{
    const QString codigo = CodigoDoBanco(conta.CDBAN());
    if (codigo.isEmpty())
        throw Error(u"O código do banco \"%1\" não começa pelo número do banco."_s.arg(conta.CDBAN().trimmed()));
    const LayoutRemessa layout = LayoutDaConta(conta);
    // A `tipoCobranca` of 0 is a valid choice by the caller; just a negative one falls back on the
    // account's own type.
    const int tipo = tipoCobranca >= 0 ? tipoCobranca : ObterTipoCobranca(conta.TIPOCOB());
    if (tipo < 0)
        throw Error(u"Tipo de cobrança \"%1\" desconhecido na conta %2: escolha o tipo no cadastro de bancos."_s
                        .arg(conta.TIPOCOB().trimmed(), nomeDaConta(conta)));
    // Modality, agency and account first, so a wallet variation that is no
    // number or an account the bank does not take refuses before anything
    // of the component changes.
    QString modalidade = u"REAL"_s;
    // These three codes take the variation as a zero-filled number: "19" becomes "019" for 001,
    // and "1" becomes "01" for 756. An empty variation is no number and is refused as well. The
    // other codes keep "REAL".
    if (codigo == u"001"_s || codigo == u"033"_s || codigo == u"756"_s) {
        bool ok = false;
        const int v = conta.VARCARTEIRA().trimmed().toInt(&ok);
        if (!ok)
            throw Error(u"A variação da carteira \"%1\" da conta %2 não é um número."_s.arg(conta.VARCARTEIRA().trimmed(),
                                                                                          nomeDaConta(conta)));
        modalidade = QString::number(v).rightJustified(codigo == u"756"_s ? 2 : 3, u'0');
    }

    {
        // The check needs the bank's field sizes, so the type is set on a scratch Boleto and the
        // caller's one stays as it was if the check throws.
        Boleto prova;
        prova.setTipoCobranca(tipo);
        ConferirAgenciaEConta(prova, conta.AGENCIA(), conta.CONTA());
    }

    boleto.layoutRemessa = layout;
    // Must come before the agency and account below, because the engine sizes them by the bank
    // type.
    boleto.setTipoCobranca(tipo);
    Cedente &c = boleto.cedente();
    c.Nome = empresa.DEEMP().trimmed();
    const QString cnpj = SoNumeros(empresa.CNPJEMP().trimmed());
    c.setCNPJCPF(cnpj);
    // Fourteen digits make a company; any other length, an empty number included, is entered as a
    // person.
    c.TipoInscricao = cnpj.size() == 14 ? Pessoa::pJuridica : Pessoa::pFisica;
    // For 237 the beneficiary code is the contract number, which also fills Convenio below; the
    // other codes use CEDENTE.
    c.CodigoCedente = codigo == u"237"_s ? conta.CONTRATO().trimmed() : conta.CEDENTE().trimmed();
    c.PIX.Chave = conta.ChavePIX();
    c.Convenio = conta.CONTRATO().trimmed();
    c.Modalidade = modalidade;
    c.CodigoTransmissao = conta.CodTransmissao();
    c.setAgencia(conta.AGENCIA().trimmed());
    c.AgenciaDigito = conta.DIGAGENCIA().trimmed();
    c.setConta(conta.CONTA().trimmed());
    c.ContaDigito = conta.DIGCONTA().trimmed();
    c.Logradouro = empresa.ENDEMP().trimmed();
    c.Complemento = empresa.COMPLEMP().trimmed();
    c.Bairro = empresa.BAIEMP().trimmed();
    c.Cidade = empresa.CIDEMP().trimmed();
    c.CEP = empresa.CEPEMP().trimmed();
    c.UF = empresa.ESTEMP().trimmed();
    c.Telefone = empresa.FONEMP().trimmed();

    boleto.DirArqRemessa = u"BOLETO/REMESSA"_s;
    // This call tries all three folders and its result is not used; the two lines after it are the
    // ones that throw. By then the boleto is already filled in.
    GarantirPastasDaCobranca();
    garantirPasta(u"BOLETO/RETORNO"_s, u"Diretório de Retorno não existe, favor verificar!"_s);
    garantirPasta(u"BOLETO/REMESSA"_s, u"Diretório de Remessa não existe, favor verificar!"_s);
}

void ConfigurarBoletoRemessa(Session &session, Boleto &boleto, const TT_BCO &conta)
{
    // No default CNPJ is passed, so an account without CNPJConta is refused here.
    ConfigurarBoleto(boleto, conta, EmpresaDaConta(session, conta));
    // The banks' layouts take their text fields in plain ASCII: "SÃO PAULO"
    // goes out as "SAO PAULO", never as a code-page byte the bank refuses.
    boleto.RemoveAcentosArqRemessa = true;
}

// The company is the caller's choice and is not matched against the account's CNPJ. The account is
// returned so the caller need not read it again.
TT_BCO ConfigurarBoletoImpressao(Session &session, Boleto &boleto, const QString &cdban, const TT_EMP &empresa)
{
    TT_BCO conta = ContaPorCodigo(session, cdban);
    ConfigurarBoleto(boleto, conta, empresa);
    return conta;
}

} // namespace vx::boleto
