/*
 * Describes the registers of three kinds of property (equipment, vehicles, real estate) as data,
 * and loads, saves and deletes their rows. Cadastro() returns the field list and messages of a
 * kind; the column names in it are spelled in upper case, as are the keys of the map
 * CarregarPropriedade() returns, so a value is found by its field's column. SalvarPropriedade()
 * takes values keyed the same way and writes them with the photos in one transaction. The row
 * functions share no state here: they work on the Session passed in and get the table name from
 * TabelaDoTipo().
 */
#include "registers/rentals/CadastroDePropriedades.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::registers::rentals {

namespace {

using T = CampoDoCadastro::Tipo;
namespace sql = procedures::sql;

// Builds a field whose items, if it has them, are fixed in the code. The members are filled by
// position, so the empty braces stand for consultaDosItens and a new member in the middle of
// CampoDoCadastro would shift the values after it.
CampoDoCadastro c(const char *coluna, const char16_t *rotulo, T tipo, QStringList itens = {}, bool obrigatorio = false)
{
    return {QString::fromLatin1(coluna), QString::fromUtf16(rotulo), tipo, std::move(itens), {}, obrigatorio};
}
// Builds a list field whose items come from a query. The field is never mandatory, and cadastro
// names the screen where a missing item can be registered.
CampoDoCadastro daTabela(const char *coluna, const char16_t *rotulo, const char *consulta, const char *cadastro = "")
{
    return {QString::fromLatin1(coluna), QString::fromUtf16(rotulo), T::Lista, {}, QString::fromLatin1(consulta), false,
            QString::fromLatin1(cadastro)};
}
// The owner field differs between kinds in its column and in whether it is mandatory, but it opens
// the same register from its button.
CampoDoCadastro dono(const char *coluna, const char16_t *rotulo, bool obrigatorio)
{
    return {QString::fromLatin1(coluna), QString::fromUtf16(rotulo), T::Dono, {}, {}, obrigatorio, u"TF_CadFor"_s};
}

// Both ends are included: numeros(1, 20) gives 20 items, "1" to "20". When de is greater than ate
// the list is empty.
QStringList numeros(int de, int ate)
{
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << QString::number(i);
    return l;
}

const QStringList Paises{u"BRA"_s, u"EUA"_s, u"CHI"_s, u"VEN"_s, u"ARG"_s,
                         u"URU"_s, u"PAR"_s, u"CHL"_s, u"POR"_s, u"ING"_s};
const QStringList Estados{u"NOVO"_s, u"USADO / SEMINOVO"_s};

} // namespace

// The list never ends before 2022, even if the computer's clock is behind: 2015 still gives 1970
// to 2022 (53 items), while 2025 gives 1970 to 2025 (56 items).
QStringList AnosAteHoje(int anoAtual)
{
    return numeros(1970, std::max(anoAtual, 2022));
}

// The registers are built once, on the first call, and stay unchanged until the program ends, so
// callers may keep the returned reference.
const CadastroDoTipo &Cadastro(TipoDePropriedade tipo)
{
    static const QList<CadastroDoTipo> cadastros = [] {
        // The year is read during that single build, so a program left running past New Year keeps
        // the list it started with.
        const QStringList anos = AnosAteHoje(QDate::currentDate().year());
        QList<CadastroDoTipo> l;
        // Members are filled by position here too: after the fields come the seven messages, in
        // the order CadastroDoTipo declares them. Two swapped strings would still compile and show
        // the wrong message.
        l << CadastroDoTipo{
            TipoDePropriedade::Equipamento,
            u"TF_CadastroDeEquipamento"_s,
            u"Cadastro de Equipamentos"_s,
            {c("DESCRICAO", u"Descrição", T::Texto), dono("CDFOR", u"Fornecedor", true),
             daTabela("TIPO", u"Tipo de equipamento", "SELECT DESCTIPO FROM T_TIPOEQUIPAMENTO", "Tf_CadTipodeEquipamentos"),
             daTabela("MARCA", u"Marca / Fabricante", "SELECT DESCMARCA FROM T_MARCA", "Tf_marca"),
             daTabela("MODELO", u"Modelo", "SELECT DESCMODELO FROM T_MODELO", "Tf_modelo"),
             c("NUMSERIE", u"Número de Série", T::Texto), c("OBS", u"Observações", T::Memo),
             c("DATACOMPRA", u"Data de aquisição", T::Data), c("PRCCOMPRA", u"Preço de aquisição", T::Dinheiro),
             c("ESTADOCOMPRA", u"Estado da Compra", T::Lista, Estados),
             c("ANOFAB", u"Ano de fabricação", T::Lista, anos, true),
             c("PROXREVISAO", u"Próxima Revisão", T::Data), c("DATAPROXMANUTENCAO", u"Próxima manutenção", T::Data),
             c("PRCMES", u"Mensalidade", T::Dinheiro), c("PRCDIA", u"Diária", T::Dinheiro),
             c("PRCCAUCAO", u"Caução", T::Dinheiro), c("PRCVENDA", u"Venda", T::Dinheiro)},
            u"Equipamento não encontrado"_s,
            u"Equipamento Cadastrado com Sucesso!!!"_s,
            u"Cadastro do Equipamento atualizado com Sucesso!!!"_s,
            u"Erro ao Cadastrar o Equipamento!!!"_s,
            u"Erro ao Atualizar o Cadastro do Equipamento!!!"_s,
            u"Tem certeza de que deseja excluir este Equipamento?"_s,
            u"Problemas ao carregar a imagem do equipamento!"_s};
        // Vehicles have no photo error message, hence the empty last member. Both year fields are
        // mandatory and share the same list.
        l << CadastroDoTipo{
            TipoDePropriedade::Automovel,
            u"TF_CadastroDeAutomovel"_s,
            u"Cadastro de Automóveis"_s,
            {c("DESCRICAO", u"Descrição", T::Texto), dono("CDFOR", u"Fornecedor", false),
             c("TIPO", u"Tipo de Automóvel", T::Lista,
               {u"CARRO"_s, u"REBOQUE"_s, u"MOTO"_s, u"ÔNIBUS"_s, u"CAMINHÃO"_s, u"TRATOR"_s}),
             daTabela("MODELO", u"Modelo", "SELECT DESCMODELO FROM T_MODELOAUTOMOVEL", "Tf_cadmodauto"),
             daTabela("MARCA", u"Marca / Fabricante", "SELECT DESCMARCA FROM T_MARCAAUTOMOVEL", "Tf_cadMarcasAutom"),
             c("PLACA", u"Placa", T::Texto), c("RENAVAM", u"RENAVAM", T::Texto), c("CHASSI", u"Chassi", T::Texto),
             c("COR", u"Cor", T::Lista,
               {u"BRANCO"_s, u"PRETO"_s, u"CINZA"_s, u"VERMELHO"_s, u"AZUL"_s, u"VERDE"_s, u"AMARELO"_s,
                u"MARROM"_s, u"LARANJA"_s, u"ROSA"_s, u"VINHO"_s, u"PRATA"_s, u"GRAFIT"_s}),
             c("NOMEDOC", u"Nome no documento", T::Texto),
             c("COMBUSTIVEL", u"Combustível", T::Lista,
               {u"GASOLINA"_s, u"ETANOL"_s, u"FLEX"_s, u"DIESEL"_s, u"ELÉTRICO"_s, u"HÍBRIDO"_s, u"GÁS"_s,
                u"GÁS/FLEX"_s, u"GÁS/GASOLINA"_s, u"GÁS/ETANOL"_s}),
             c("OBS", u"Observações", T::Memo), c("ANOFAB", u"Ano de fabricação", T::Lista, anos, true),
             c("ANOMOD", u"Ano do modelo", T::Lista, anos, true),
             c("ARCONDICIONADO", u"Ar-Condicionado", T::Marca), c("VIDROELETRICO", u"Vidro-Elétrico", T::Marca),
             c("TETOSOLAR", u"Teto-Solar", T::Marca), c("BANCODECOURO", u"Banco de Couro", T::Marca),
             c("DATACOMPRA", u"Data de aquisição", T::Data), c("PRCCOMPRA", u"Preço de aquisição", T::Dinheiro),
             c("CAPACIDADE", u"Capacidade", T::Numero), c("ESTADOCOMPRA", u"Estado da aquisição", T::Lista, Estados),
             c("MESIPVA", u"Mês IPVA", T::Lista,
               {u"JAN"_s, u"FEV"_s, u"MAR"_s, u"ABR"_s, u"MAI"_s, u"JUN"_s, u"JUL"_s, u"AGO"_s, u"SET"_s,
                u"OUT"_s, u"NOV"_s, u"DEZ"_s}),
             c("PROXIPVA", u"Próximo IPVA", T::Data), c("DATAPROXREVISAO", u"Próxima revisão", T::Data),
             c("PROXTROCADEOLEO", u"Próx. Troc. óleo", T::Data), c("PRECOLAVAGEM", u"Lavagem R$", T::Numero),
             c("PRCMES", u"Mensalidade", T::Dinheiro), c("PRCDIA", u"Diária", T::Dinheiro),
             c("PRCCAUCAO", u"Caução", T::Dinheiro), c("PRCVENDA", u"Venda R$", T::Dinheiro)},
            u"Automóvel não encontrado"_s,
            u"Automóvel Cadastrado com Sucesso!!!"_s,
            u"Cadastro do Automóvel atualizado com Sucesso!!!"_s,
            u"Erro ao Cadastrar o Automóvel!!!"_s,
            u"Erro ao Atualizar o Cadastro do Automóvel!!!"_s,
            u"Tem certeza de que deseja excluir este Automóvel?"_s,
            {}};
        // The owner is kept in PROPRIETARIO here, not in CDFOR as for the other two kinds. Rooms,
        // bedrooms and parking spaces are mandatory and offer 1 to 20, so zero is not among the
        // choices.
        l << CadastroDoTipo{
            TipoDePropriedade::Imovel,
            u"TF_CadastroDeImoveis"_s,
            u"Cadastro de Imóvel"_s,
            {c("DESCRICAO", u"Descrição", T::Texto), dono("PROPRIETARIO", u"Proprietário", true),
             c("TIPO", u"Tipo de Imóvel", T::Lista,
               {u"PRÉDIO"_s, u"APARTAMENTO"_s, u"CASA"_s, u"VILA"_s, u"PONTO COMERCIAL"_s, u"LOTE"_s,
                u"GALPAO"_s, u"LOJA"_s}),
             c("MODELO", u"Modelo", T::Lista, {u"RESIDENCIAL"_s, u"COMERCIAL"_s}), c("CEP", u"CEP", T::Texto),
             c("ENDERECO", u"Endereço", T::Texto), c("COMPLEMENTO", u"Complemento", T::Texto),
             c("PAIS", u"País", T::Lista, Paises), daTabela("ESTADO", u"Estado", "SELECT UF FROM T_UF ORDER BY UF", "TF_CadUf"),
             daTabela("CIDADE", u"Cidade", "SELECT DECID FROM T_CID ORDER BY DECID", "TF_Cadcid"),
             daTabela("BAIRRO", u"Bairro", "SELECT DEBAI FROM T_BAI ORDER BY DEBAI", "Tf_cadbai"),
             c("PROXVISTORIA", u"Próxima Vistoria", T::Data), c("PROXIPTU", u"Próximo IPTU", T::Data),
             c("AREA", u"Área", T::Dinheiro), c("SALAS", u"Cômodos / Salas", T::Lista, numeros(1, 20), true),
             c("DATACOMPRA", u"Data de aquisição", T::Data), c("PRCCOMPRA", u"Preço de aquisição", T::Dinheiro),
             c("QUARTOS", u"Quartos", T::Lista, numeros(1, 20), true),
             c("VAGAS", u"Vagas", T::Lista, numeros(1, 20), true), c("PRCMES", u"Mensalidade", T::Dinheiro),
             c("PRCDIA", u"Diária", T::Dinheiro), c("PRCCAUCAO", u"Caução", T::Dinheiro),
             c("PRCVENDA", u"Venda", T::Dinheiro)},
            u"Imovel não encontrado"_s,
            u"Imóvel Cadastrado com Sucesso!!!"_s,
            u"Cadastro do Imóvel atualizado com Sucesso!!!"_s,
            u"Erro ao Cadastrar o Imóvel!!!"_s,
            u"Erro ao Atualizar o Cadastro do Imóvel!!!"_s,
            u"Tem certeza de que deseja excluir este imóvel?"_s,
            u"Problemas ao carregar a imagem do imóvel!"_s};
        return l;
    }();
    for (const CadastroDoTipo &k : cadastros)
        if (k.tipo == tipo)
            return k;
    // A kind without a register of its own gets the equipment one, so a new TipoDePropriedade
    // needs an entry above.
    return cadastros.first();
}

QVariantMap CarregarPropriedade(Session &s, TipoDePropriedade tipo, int codigo)
{
    QVariantMap m;
    QSqlQuery q = s.exec(QStringLiteral("SELECT * FROM %1 WHERE CODIGO = ?").arg(TabelaDoTipo(tipo)), {codigo});
    if (!q.next())
        return m;
    const QSqlRecord r = q.record();
    // Photo columns are left out whatever their case, so the map carries no image data. The
    // remaining columns go in, CODIGO included, and not just those listed as fields.
    for (int i = 0; i < r.count(); ++i)
        if (!r.fieldName(i).startsWith(u"foto", Qt::CaseInsensitive))
            m.insert(r.fieldName(i).toUpper(), q.value(i));
    return m;
}

// The keys of valores become column names in the SQL, while the values are bound as parameters.
// Pass the field columns rather than a whole map from CarregarPropriedade(), which also holds
// CODIGO.
int SalvarPropriedade(Session &s, TipoDePropriedade tipo, int codigo, const QVariantMap &valores,
                      const QList<std::optional<QByteArray>> &fotos)
{
    const QString tabela = TabelaDoTipo(tipo);
    Transaction tx(s);
    sql::Columns colunas;
    for (auto i = valores.constBegin(); i != valores.constEnd(); ++i)
        colunas << qMakePair(i.key(), i.value());
    // The kind is written on insert and update alike, so valores must not contain this column, or
    // it would be listed twice. It also keeps the SET list from being empty when valores is.
    colunas << qMakePair(QStringLiteral("TIPODEPROPRIEDADE"), QVariant(int(tipo)));
    if (codigo <= 0) {
        // The new code replaces the parameter, because the photo updates below and the return
        // value need it. A result that is not a positive number ends the save before the commit.
        codigo = sql::insert(s, tabela, colunas, QStringLiteral("CODIGO")).toInt();
        if (codigo <= 0)
            throw Error(QStringLiteral("O cadastro não recebeu código do banco de dados."));
    } else {
        QStringList sets;
        QVariantList v;
        // Names and values must grow in step, since the placeholders are matched by position. With
        // DESCRICAO and PRCDIA given, the text is "DESCRICAO = ?, PRCDIA = ?, TIPODEPROPRIEDADE =
        // ?" with three values, and the code follows as the fourth for the WHERE.
        for (const auto &[coluna, valor] : colunas) {
            sets << coluna + QStringLiteral(" = ?");
            v << sql::bind(sql::fit(tabela, coluna, valor));
        }
        v << codigo;
        // Zero is taken to mean that no row has this code any more, for instance after a deletion
        // elsewhere. Throwing here also skips the photos.
        if (s.command(QStringLiteral("UPDATE %1 SET %2 WHERE CODIGO = ?").arg(tabela, sets.join(QStringLiteral(", "))), v)
            == 0)
            throw Error(QStringLiteral("O cadastro %1 não existe mais.").arg(codigo));
    }
    // Position i goes to column foto(i + 1), so position 2 fills foto3. The list may be shorter
    // than four, and entries past the fourth are ignored. An empty optional leaves the column
    // alone, but a present, zero-length array is still written.
    for (int i = 0; i < fotos.size() && i < 4; ++i)
        if (fotos.at(i))
            s.command(QStringLiteral("UPDATE %1 SET foto%2 = ? WHERE CODIGO = ?").arg(tabela).arg(i + 1),
                      {*fotos.at(i), codigo});
    tx.commit();
    return codigo;
}

// The result of the command is not looked at, so a code that has no row is not reported to the
// caller.
void ExcluirPropriedade(Session &s, TipoDePropriedade tipo, int codigo)
{
    s.command(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(TabelaDoTipo(tipo)), {codigo});
}

} // namespace vx::registers::rentals
