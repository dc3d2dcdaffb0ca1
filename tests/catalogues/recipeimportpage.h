#pragma once

// A Russian recipe page of the import window's tests: a JSON-LD @graph with
// the folder's cuisine and dish type, matched and unmatched lines.

#include <QByteArray>

inline const QByteArray page = R"(<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">
<script type="application/ld+json">{"@context":"https://schema.org","@graph":[
{"@type":"WebSite","name":"Кухня"},{"@type":"Recipe","name":"Щи ленивые",
"recipeCuisine":"Русская","recipeCategory":"Супы",
"recipeIngredient":["400 г капусты","1 морковь","Соль — по вкусу","2 картофелины"],
"recipeInstructions":["Нашинковать капусту.","Варить 30 минут."]}]}</script>
</head><body></body></html>)";
