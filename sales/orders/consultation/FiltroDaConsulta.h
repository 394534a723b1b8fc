#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>
#include <utility>

namespace vx::sales::consulta {

enum class TipoDeRegistro { Ambas, Vendas, Trocas };
enum class FiltroDeDesconto { Todos, ComDesconto, SemDesconto };
enum class OrdemDaLista { Pedido, Cliente, Vendedor };
enum class DataDoPeriodo { Emissao, Efetivado };

// The filter bar and the options of the order consultation as the user left
// them: the texts exactly as the boxes hold them (a pick-list item still
// carries its "000 - name"), so the rules read them as the screen shows them.
struct FiltroDaConsulta
{
    QString empresa;               // cbemp
    QString ini, fin;              // dd/MM/yyyy; blank or "  /  /    " when empty
    DataDoPeriodo tipoData = DataDoPeriodo::Emissao;
    QString pedido;                // ped
    bool vendaExterna = false;     // CheckBox4: the number is the external-sales one
    QString status;                // st: " ", "A", "C", "E"
    QString indicador;             // cbindic item
    QString referencia;            // ordcomp
    QString cliente;               // Edit1
    QString empresaDoCliente;      // cbempcad
    QString obra;                  // cdobra
    QString condicao;              // cond item
    QString cidade;                // cbcidade item "city - UF"
    QString entrega;               // cbent letter
    QString item;                  // part of an item description
    QString vendedor;              // cbven item
    QString tipoPagto;             // tipo item
    QString atendimento;           // cbatend item
    QString motorista;             // edtMotorista
    // The grid's quick filters of loads, in force until the next
    // "Consultar": the orders of one load (number, its driver) and those
    // on no load.
    std::optional<qint64> romaneio;
    bool semRomaneio = false;
    std::optional<qint64> caixa;   // a double click on a cash register cell
    TipoDeRegistro tipo = TipoDeRegistro::Ambas;
    FiltroDeDesconto desconto = FiltroDeDesconto::Todos;
    OrdemDaLista ordem = OrdemDaLista::Pedido;
    bool naoComissionados = false; // Ncomissionados
    bool soCupom = false;          // cbcupon
    bool soNota = false;           // cbnfs
    bool soEntregues = false;      // cbentregue
    bool soComDrc = false;         // CheckBox5
    bool naoAutorizados = false;   // CheckBox7
    bool somarVendedorLoja = false; // chkSomarVendedorLoja (totals only)
};

// Who consults, as the main form knows him.
struct UsuarioDaConsulta
{
    QString codigo;               // panel 5 of the status bar
    bool administrador = false;
    bool todasAsEmpresas = false; // "Pré-Venda - Consultar de Todas as Empresas"
    bool doMes = false;           // "Faturamento - Pré-venda consultar do mês"
    bool doDia = false;           // "Faturamento - Pré-venda consultar do dia"
    bool reciclaveis = false;     // RevInsRec: the effected date is the collection date
    QDate hoje;
};

// A date box's text: empty when blank or only the mask, the date when it
// reads one; throws vx::Error "Data inválida" otherwise.
std::optional<QDate> LerData(const QString &texto);
QString TextoDaData(const QDate &data);

// The period the consultation uses, once the rights and the defaults have
// had their say: a "do mês" user never reaches before the first day of the
// current month (year and month compared, a December of last year
// included); a "do dia" user consults today only; with no start date, no
// order number and a customer code the period starts on the first of the
// month. The texts of `filtro` are updated so the screen shows what runs.
void AplicarPeriodo(FiltroDaConsulta &filtro, const UsuarioDaConsulta &usuario);

// The start date as the month limit leaves it when the user leaves the
// field: for a "do mês" user who is not an administrator an empty date
// becomes today and one before the first of the current month (year and
// month compared) that first day; any other user's text, and a text that
// reads no date, stays as typed (the consultation refuses the latter).
QString InicioLimitadoAoMes(const QString &texto, const UsuarioDaConsulta &usuario);

// A digits-only box: the number, or nullopt when empty; anything but
// digits throws vx::Error naming the box.
std::optional<qint64> LerNumero(const QString &texto, const QString &nomeDaCaixa);

// The city and state of a city item "city - UF".
std::pair<QString, QString> CidadeEUf(const QString &item);

// A date-time as either engine returns it (a date-time value or its text,
// with or without the time); invalid for a null or unreadable value.
QDateTime MomentoDoBanco(const QVariant &valor);

// The code a pick-list item starts with ("012 - NAME" gives 12); nullopt for
// a blank item.
std::optional<int> CodigoDoItem(const QString &item);

} // namespace vx::sales::consulta
