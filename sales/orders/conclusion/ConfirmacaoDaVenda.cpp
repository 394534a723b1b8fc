/*
 * Reads and writes the database rows behind the confirmation of a sale: seller, referrers, the
 * customer's contact data and postal codes. It also cuts an address down to the widths the order
 * keeps. The functions hold no state between calls; those that touch the database take the Session
 * they work on, and the others only handle text. The two customer updates go through one helper
 * that builds the statement, and both postal-code functions write through the same TEnderecos
 * insert.
 */
#include "sales/orders/conclusion/ConfirmacaoDaVenda.h"

#include "registers/customers/EnderecoPeloCep.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/Senhas.h"

#include <QSqlQuery>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

std::optional<VendedorDaConfirmacao> LerVendedorDaConfirmacao(Session &s, int cdven)
{
    QSqlQuery q = s.exec(u"SELECT DEVEN, RAMAL, EMAIL, TPCOMVEN, ATIVOSN FROM T_VENDE WHERE CDVEN = ?"_s, {cdven});
    // An unknown code is told apart from a seller with blank fields: no row gives an empty
    // optional, not a default struct.
    if (!q.next())
        return std::nullopt;
    VendedorDaConfirmacao v;
    v.cdven = cdven;
    v.deven = q.value(0).toString().trimmed();
    v.ramal = q.value(1).toString().trimmed();
    v.email = q.value(2).toString().trimmed();
    v.tpcomven = q.value(3).toString().trimmed();
    // Just "S" in either case makes him active; a null or blank mark gives false.
    v.ativo = q.value(4).toString().trimmed().toUpper() == u"S";
    return v;
}

QStringList IndicadoresDaConfirmacao(Session &s)
{
    // The empty first entry has no " - ", which is why CodigoDoIndicador reads it back as 0.
    QStringList out{QString()};
    QSqlQuery q = s.exec(u"SELECT CDINDIC, DEINDIC FROM T_CADINDIC ORDER BY CDINDIC"_s);
    // Code 7 named "LOJA " becomes "007 - LOJA". Three digits is a minimum width, so code 1234 is
    // not cut.
    while (q.next())
        out << u"%1 - %2"_s.arg(q.value(0).toLongLong(), 3, 10, QChar(u'0')).arg(q.value(1).toString().trimmed());
    return out;
}

int CodigoDoIndicador(const QString &entrada)
{
    // The first " - " is the separator, so a name that holds one does no harm: "012 - A - B" gives
    // 12. Text before it that is no number gives 0.
    const qsizetype traco = entrada.indexOf(u" - "_s);
    return traco < 0 ? 0 : entrada.left(traco).trimmed().toInt();
}

bool DestinoEhEmail(const QString &destino)
{
    const QString d = destino.trimmed();
    return !d.isEmpty() && d != u"Impressora padrão" && d.contains(u'@');
}

namespace {

void atualizarCliente(Session &s, const char *coluna, int cdcli, const QString &valor)
{
    // A placeholder cannot stand for a column name, so the name is spliced into the text; it comes
    // from the literals of the two callers below. The value and the key stay bound.
    const QString c = QString::fromLatin1(coluna);
    const QString agora = s.dialect().now();
    s.command(u"UPDATE T_CLI SET %1 = ?, DATAULTALT = %2, UPDATEDAT = %2 WHERE CDCLI = ?"_s.arg(c, agora),
              {procedures::sql::fit(u"T_CLI"_s, c, valor.trimmed()), cdcli});
}

} // namespace

void AtualizarEmailDoCliente(Session &s, int cdcli, const QString &email)
{
    atualizarCliente(s, "EMAILCLI", cdcli, email);
}

void AtualizarCompradorDoCliente(Session &s, int cdcli, const QString &comprador)
{
    atualizarCliente(s, "RESPCLI", cdcli, comprador);
}

std::optional<CepDaEntrega> BuscarCepDaEntrega(Session &s, IConsultaCep *servico, const QString &cep, bool consumidor)
{
    const QString codigo = cep.trimmed();
    // Tested before any lookup, so the placeholder code reaches neither the service nor the insert
    // below.
    if (consumidor && codigo == u"69000000")
        return CepDaEntrega{true, {}, {}, {}, {}};
    const std::optional<registers::EnderecoPeloCepAchado> e = registers::EnderecoPeloCep(s, servico, codigo);
    if (!e)
        return std::nullopt;
    // What the table or a customer answered is kept in the table (a row the
    // table already has stays as it is).
    if (!e->comComplemento)
        TEnderecos::InsereNovoCEP(s, codigo, e->endereco, e->complemento, e->uf, e->uf, e->cidade, e->bairro);
    return CepDaEntrega{false, e->endereco, e->bairro, e->cidade, e->uf};
}

void RegistrarCepDaEntrega(Session &s, const EnderecoDoPedido &e)
{
    // A delivery without a postal code has no key to be stored under.
    if (e.CEP.trimmed().isEmpty())
        return;
    TEnderecos::InsereNovoCEP(s, e.CEP.trimmed(), e.ENDE, e.PREF, e.UF, e.UF, e.CIDA, e.BAIR);
}

bool SenhaDoVendedorConfere(Session &session, int cdven, const QString &digitada)
{
    // A null mark counts as active here; "N" shuts the seller out. The stored and the typed
    // passwords are both trimmed, so spaces around them do not count.
    const QString armazenada =
        session.scalar(u"SELECT SENHA FROM T_VENDE WHERE CDVEN = ? AND COALESCE(ATIVOSN, 'S') <> 'N'"_s, {cdven})
            .toString()
            .trimmed();
    return shell::VerificarSenha(digitada.trimmed(), armazenada);
}

EnderecoEntregue EnderecoParaAEntrega(const EnderecoDoPedido &e)
{
    using L = LargurasDoEnderecoDeEntrega;
    EnderecoEntregue r{e, QString()};
    QStringList cortados;
    // Trims before measuring, so padding alone causes neither a cut nor a notice: " AM " fits a
    // width of 2. A cut may end on a space, hence the second trim: "A MX" is cut to "A " and kept
    // as "A". Notices gather in `cortados` in the order of the calls below.
    const auto caber = [&cortados](QString &campo, const QString &nome, int largura) {
        campo = campo.trimmed();
        if (campo.size() <= largura)
            return;
        // The order records each field trimmed: what it keeps is that.
        const QString guardado = campo.left(largura).trimmed();
        // One call with five strings replaces the markers in a single pass, so a "%1" typed in the
        // address is not taken for a marker. That is why the numbers are made strings first.
        cortados << u"%1: \"%2\" tem %3 caracteres e o pedido guarda somente %4: fica \"%5\"."_s.arg(
                        nome, campo, QString::number(campo.size()), QString::number(largura), guardado);
        campo = guardado;
    };
    EnderecoDoPedido &d = r.endereco;
    caber(d.ENDE, u"Endereço"_s, L::ENDE);
    caber(d.COMPLEM, u"Complemento"_s, L::COMPLEM);
    caber(d.BAIR, u"Bairro"_s, L::BAIR);
    caber(d.CEP, u"CEP"_s, L::CEP);
    caber(d.CIDA, u"Cidade"_s, L::CIDA);
    caber(d.UF, u"UF"_s, L::UF);
    caber(d.PREF, u"Ponto de Referência"_s, L::PREF);
    if (!cortados.isEmpty())
        r.aviso = u"O endereço de instalação não cabe inteiro no endereço de entrega do pedido:\n"_s +
                  cortados.join(u'\n');
    return r;
}

} // namespace vx::sales::pedidos
