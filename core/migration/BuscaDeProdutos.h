#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

class Session;

// The "contains" index of the product search over description, maker,
// supplier's invoice code and barcode, written for the engine and safe to
// run again at every login: on SQLite an FTS5 table of trigrams
// (TrigramasDosProdutos) described below; on PostgreSQL GIN trigram indexes of pg_trgm on the
// four columns, left out (the search still answers, by scanning) when the
// extension cannot be installed, and the narrow table t_itens_busca
// described below.
QStringList CriarBuscaDeProdutos(const Dialect &dialect);

// The search's table: on SQLite the FTS5 table; on PostgreSQL one row per
// product (cditem, deitem, ativosn, busca) that a trigger on t_itens keeps
// and that is filled from t_itens whenever the trigger is missing. "busca"
// holds the four columns, each lowered by the database's own lower() (so
// that LIKE on it answers as ILIKE on the columns) and each preceded by
// SeparadorDaBuscaDeProdutos. A search tests that one column, through its
// own trigram index or its index in description order that holds it, and
// reads a few narrow rows instead of the products' own.
inline constexpr const char *TabelaDaBuscaDeProdutos = "t_itens_busca";

// SQLite's FTS5 table of the four columns. Its rowid is the product's place
// (PosicoesDosProdutos: cditem, pos): below PrimeiraPosicaoForaDeOrdem the
// places are the description order (deitem, cditem) of the products as they
// were when the table was filled, since a product whose description or code
// changes afterwards, and a new one, takes a place from there on. The first
// matches in description order are then the first matches by rowid among
// the ordered places, which FTS5 hands over in that order and stops early,
// merged with the matches of the few places past them.
inline constexpr const char *TrigramasDosProdutos = "t_itens_trgm";
inline constexpr const char *PosicoesDosProdutos = "t_itens_pos";
inline constexpr qint64 PrimeiraPosicaoForaDeOrdem = qint64(1) << 40;

// The codes of the products whose four columns hold a phrase of
// FraseDaBuscaPorTrigramas (one bound value), on SQLite.
QString CodigosPelosTrigramasDosProdutos();

// Drops SQLite's trigram table and its places, so that the next
// CriarBuscaDeProdutos fills them again in the present description order.
QStringList DesfazerTrigramasDosProdutos();

// On SQLite, whether so many products have left the ordered places (new,
// renamed or recoded since the fill: at least MinimoForaDeOrdem and more than
// a quarter of all) that the trigram table is to be filled again at login.
// The results are the same either way; the matches past the ordered places
// are sorted at each search. Filling again costs about the catalogue's size,
// once per quarter of it changed.
inline constexpr qint64 MinimoForaDeOrdem = 100;
bool OrdemDaBuscaDeProdutosGasta(Session &session);

// chr(1): no typed text holds it, and pg_trgm takes it for a word's edge.
inline constexpr char16_t SeparadorDaBuscaDeProdutos = u'\x01';

} // namespace vx
